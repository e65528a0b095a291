#pragma once
// The interface's two atlases on the GPU. The font's glyphs: one channel of distance fields,
// baked on demand, so the texture is brought up to date whenever the atlas has baked new ones.
// The icons' pictures, uploaded once apart from the named textures, so no sprite or material
// name can replace them. Plain GL names: built and released while the renderer's context is
// current.
#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {

class FontAtlas;
class IconAtlas;

class GlInterfaceAtlases {
public:
  GlInterfaceAtlases();
  ~GlInterfaceAtlases();

  // A font that does not load is logged; text is then not drawn. Icons may be null.
  void Build(const std::filesystem::path& fontPath, std::shared_ptr<const IconAtlas> icons);
  void Release();

  // Null when the font did not load.
  FontAtlas* Font() const { return _font.get(); }
  unsigned int FontTexture() const { return _fontTexture; }
  // Re-uploads the font's atlas if it baked glyphs since the last upload.
  void UploadNewGlyphs();
  // Null, and texture 0, without icons.
  const IconAtlas* Icons() const { return _icons.get(); }
  unsigned int IconTexture() const { return _iconTexture; }

private:
  std::unique_ptr<FontAtlas> _font;
  unsigned int _fontTexture = 0;
  uint64_t _fontVersion = 0;
  std::shared_ptr<const IconAtlas> _icons;
  unsigned int _iconTexture = 0;
};

} // namespace engine
