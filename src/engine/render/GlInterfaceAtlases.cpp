/*
 * Puts the glyph and icon atlases into textures and keeps the glyph one current. Build uploads
 * both; UploadNewGlyphs then compares the font's version with the one last sent and does GL work
 * only when they differ. Without a font or icons the matching texture stays 0.
 */
#include "engine/render/GlInterfaceAtlases.h"

#include "engine/log/Log.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/IconAtlas.h"

#include <epoxy/gl.h>

#include <string>

namespace engine {

// Defined here because destroying the font pointer needs the full FontAtlas type, which the header
// only declares.
GlInterfaceAtlases::GlInterfaceAtlases() = default;
GlInterfaceAtlases::~GlInterfaceAtlases() = default;

void GlInterfaceAtlases::Build(const std::filesystem::path& fontPath, std::shared_ptr<const IconAtlas> icons) {
  std::string error;
  _font = FontAtlas::Load(fontPath, &error);
  if (!_font) {
    LogError("renderer: {}; text will not be drawn", error);
  } else {
    glGenTextures(1, &_fontTexture);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::AtlasSize, FontAtlas::AtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 _font->Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Remembering the version just sent spares the first UploadNewGlyphs a needless upload.
    _fontVersion = _font->Version();
  }
  if (icons) {
    _icons = std::move(icons);
    _iconTexture = GlTextureCache::Make(_icons->Width(), _icons->Height(), _icons->Pixels().data());
  }
}

void GlInterfaceAtlases::Release() {
  const GLuint textures[] = {_fontTexture, _iconTexture};
  glDeleteTextures(2, textures);
  _fontTexture = _iconTexture = 0;
}

void GlInterfaceAtlases::UploadNewGlyphs() {
  if (!_font || _font->Version() == _fontVersion) return;
  glBindTexture(GL_TEXTURE_2D, _fontTexture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The whole atlas is sent again, into the storage Build made, since the version does not tell
  // which glyphs are new.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FontAtlas::AtlasSize, FontAtlas::AtlasSize, GL_RED, GL_UNSIGNED_BYTE,
                  _font->Pixels().data());
  _fontVersion = _font->Version();
}

} // namespace engine
