#pragma once
// Turns the interface's draw commands into textured quads and the runs of quads that can be
// drawn together (same space, same texture, same scissor). Needs no graphics context. Every
// shape is a quad: rounded corners, discs and radial fills are cut by the fragment shader from
// each vertex's place in its rectangle; text is quads over the font atlas.
//
// Procedural sprites: "circle" (a disc filling the rectangle's shorter side) and "rounded" (corners
// of CornerRadius, or a quarter of the shorter side when that is 0). "icon:<Name>" is the icon
// atlas's picture of that name, a square on the shorter side in its own colours (the colour's
// alpha still fades it; corners are not rounded); a name the atlas lacks is reported once and
// drawn as a disc of the colour with the name's first letter in white. Any other sprite name is a
// texture looked up through FindTexture; an unknown one draws a plain quad and is reported once.
#include "engine/ui/UiDrawCommand.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class FontAtlas;
class IconAtlas;

// Icon: the icon atlas's premultiplied colour, straightened by the shader, so filtering keeps edges clean.
enum class UiShade : int { Solid = 0, Texture = 1, Text = 2, Icon = 3 };

struct UiVertex {
  glm::vec3 Position{0.0f}; // pixels (screen space) or world metres
  glm::vec2 Uv{0.0f};
  glm::vec4 Color{1.0f};
  glm::vec2 Local{0.0f};    // from the rectangle's centre, y up, in command units
  glm::vec2 HalfSize{0.0f}; // of the rectangle
  // x: corner radius (negative: square corners, no edge smoothing); y: radial fill (1: whole);
  // z: UiShade.
  glm::vec3 Params{-1.0f, 1.0f, 0.0f};
};
static_assert(sizeof(UiVertex) == 64, "the vertex layout is fed to the GPU as it is");

struct UiBatch {
  uint32_t FirstQuad = 0;
  uint32_t QuadCount = 0;
  bool InWorld = false;
  uint32_t Texture = 0; // 0: the quads sample nothing
  bool Scissor = false;
  glm::ivec4 ScissorRect{0}; // x, y (from the top), width, height in pixels
};

class UiBatcher {
public:
  // Texture handle for a sprite name, 0 when there is none.
  std::function<uint32_t(const std::string&)> FindTexture;

  // screen: pixels of the frame. worldToClip: the main camera's view-projection, or nothing
  // when no camera draws (world-space commands are then skipped). The font may be null (text
  // is skipped); fontTexture is the handle quads of text carry.
  void Begin(glm::vec2 screen, const glm::mat4* worldToClip, FontAtlas* font, uint32_t fontTexture);
  void Add(const UiDrawCommand& command);
  // The pictures "icon:<Name>" sprites draw, kept across frames; the atlas must outlive the batcher
  // or the next call. Null: every icon is a lettered disc. Icon quads sample the atlas from a
  // texture unit of their own, so they join any run.
  void SetIcons(const IconAtlas* icons);

  const std::vector<UiVertex>& Vertices() const { return _vertices; }
  const std::vector<UiBatch>& Batches() const { return _batches; }
  size_t QuadCount() const { return _vertices.size() / 4; }

private:
  // Where a command's rectangle lies: offsets from its top-left corner, y down, in command units.
  struct Frame {
    const UiDrawCommand* Command = nullptr;
    glm::vec2 Size{0.0f};
    glm::vec3 Place(glm::vec2 fromTopLeft) const;
  };
  struct QuadStyle {
    glm::vec4 Color{1.0f};
    float Radius = -1.0f;
    float RadialFill = 1.0f;
    UiShade Shade = UiShade::Solid;
    uint32_t Texture = 0;
  };
  // A quad over [from, to] of the frame (top-left offsets), its uv spanning uvFrom..uvTo.
  void Quad(const Frame& frame, glm::vec2 from, glm::vec2 to, glm::vec2 uvFrom, glm::vec2 uvTo, const QuadStyle& style);
  void AddImage(const Frame& frame);
  void AddText(const Frame& frame, std::string_view text, float fontSize, TextAlign align, glm::vec4 color);
  void StartRun(const UiDrawCommand& command);
  bool Scissor(const UiDrawCommand& command, glm::ivec4& rect) const;

  glm::vec2 _screen{0.0f};
  const glm::mat4* _worldToClip = nullptr;
  FontAtlas* _font = nullptr;
  uint32_t _fontTexture = 0;
  const IconAtlas* _icons = nullptr;
  bool _runInWorld = false;
  bool _runScissor = false;
  glm::ivec4 _runRect{0};
  bool _newRun = true;
  std::vector<UiVertex> _vertices;
  std::vector<UiBatch> _batches;
  std::unordered_set<std::string> _reported;
};

} // namespace engine
