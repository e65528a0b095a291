/*
 * Lays out interface commands as quads, four vertices each, and groups neighbouring quads into
 * batches. Begin must come first, since it resets the output and stores the pointers that every
 * Add reads. Add drops what cannot show, lets StartRun compare the command's space and scissor
 * with the current run, then sends rectangles, images and text down to Quad. Quad alone writes
 * vertices and opens batches, using the run state StartRun left behind. Quads are only ever
 * appended, so commands keep the order they were added in.
 */
#include "engine/render/UiBatcher.h"

#include "engine/log/Log.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/IconAtlas.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

namespace {
constexpr std::string_view IconPrefix = "icon:";
}

// Turns a y-down offset from the top-left corner into a vertex position. With Max.y at 2, an
// offset of 0.5 down lands at y 1.5 before World is applied. The w component is dropped without a
// divide, so World has to be an affine transform.
glm::vec3 UiBatcher::Frame::Place(glm::vec2 fromTopLeft) const {
  const UiDrawCommand& c = *Command;
  if (!c.InWorld) return {c.Min + fromTopLeft, 0.0f};
  // World canvases are y up: the top edge is Max.y.
  return glm::vec3(c.World * glm::vec4(c.Min.x + fromTopLeft.x, c.Max.y - fromTopLeft.y, 0.0f, 1.0f));
}

// The matrix and font are kept as pointers, so both must stay alive until the last Add. Icons and
// the set of names already reported survive on purpose; clearing the latter would log a missing
// sprite again every frame.
void UiBatcher::Begin(glm::vec2 screen, const glm::mat4* worldToClip, FontAtlas* font, uint32_t fontTexture) {
  _screen = screen;
  _worldToClip = worldToClip;
  _font = font;
  _fontTexture = fontTexture;
  _vertices.clear();
  _batches.clear();
  _newRun = true;
}

// Answers false when the command is to be drawn unclipped, which includes a clip rectangle with no
// area. World commands read _worldToClip here, so Add has to turn them away first when it is null.
bool UiBatcher::Scissor(const UiDrawCommand& c, glm::ivec4& rect) const {
  if (!(c.ClipMax.x > c.ClipMin.x && c.ClipMax.y > c.ClipMin.y)) return false;
  glm::vec2 lo = c.ClipMin, hi = c.ClipMax;
  if (c.InWorld) {
    // The projected corners' bounds: exact for a canvas facing the camera, generous otherwise.
    lo = glm::vec2(1e9f);
    hi = glm::vec2(-1e9f);
    for (int i = 0; i < 4; ++i) {
      const glm::vec2 corner{(i & 1) ? c.ClipMax.x : c.ClipMin.x, (i & 2) ? c.ClipMax.y : c.ClipMin.y};
      const glm::vec4 clip = *_worldToClip * (c.World * glm::vec4(corner, 0.0f, 1.0f));
      if (clip.w <= 1e-6f) return false; // partly behind the camera: leave it unclipped
      const glm::vec2 ndc = glm::vec2(clip) / clip.w;
      // Clip space is y up and the scissor counts from the top, hence the flipped y: ndc y 1
      // becomes pixel 0.
      const glm::vec2 px{(ndc.x * 0.5f + 0.5f) * _screen.x, (0.5f - ndc.y * 0.5f) * _screen.y};
      lo = glm::min(lo, px);
      hi = glm::max(hi, px);
    }
  }
  // Rounds outward so that partly covered pixels stay inside: 10.2 to 20.3 becomes x 10, width 11.
  const glm::ivec2 a(glm::floor(lo)), b(glm::ceil(hi));
  rect = {a.x, a.y, std::max(0, b.x - a.x), std::max(0, b.y - a.y)};
  return true;
}

// Only marks that a new batch is due; Quad opens it. A command that ends up drawing nothing
// therefore leaves no empty batch, and the mark stays set for the next quad. Rectangles are
// compared only when scissoring is on, as the value means nothing otherwise.
void UiBatcher::StartRun(const UiDrawCommand& command) {
  glm::ivec4 rect{0};
  const bool scissor = Scissor(command, rect);
  if (_newRun || command.InWorld != _runInWorld || scissor != _runScissor || (scissor && rect != _runRect)) {
    _newRun = true;
    _runInWorld = command.InWorld;
    _runScissor = scissor;
    _runRect = rect;
  }
}

void UiBatcher::Add(const UiDrawCommand& command) {
  if (command.InWorld && _worldToClip == nullptr) return;
  const glm::vec2 size = command.Max - command.Min;
  if (size.x <= 0.0f || size.y <= 0.0f || command.Color.a <= 0.0f) return;
  StartRun(command);
  const Frame frame{&command, size};
  switch (command.Kind) {
  case UiDrawKind::Rect: {
    QuadStyle style;
    style.Color = command.Color;
    style.Radius = command.CornerRadius > 0.0f ? command.CornerRadius : -1.0f;
    Quad(frame, {0, 0}, size, {0, 0}, {1, 1}, style);
    break;
  }
  case UiDrawKind::Image:
    AddImage(frame);
    break;
  case UiDrawKind::Text:
    AddText(frame, command.Text, command.FontSize, command.Align, command.Color);
    break;
  }
}

void UiBatcher::SetIcons(const IconAtlas* icons) { _icons = icons; }

void UiBatcher::AddImage(const Frame& frame) {
  const UiDrawCommand& c = *frame.Command;
  const float fill = c.Fill == FillMethod::None ? 1.0f : std::clamp(c.FillAmount, 0.0f, 1.0f);
  // Leaves before the sprite is looked up, so an empty bar never reports a missing name.
  if (fill <= 0.0f) return;
  const float shorter = std::min(frame.Size.x, frame.Size.y);

  QuadStyle style;
  style.Color = c.Color;
  style.Radius = c.CornerRadius > 0.0f ? c.CornerRadius : -1.0f;
  // The part of the frame the image covers, and the uv over it.
  glm::vec2 areaFrom{0.0f}, areaTo = frame.Size;
  glm::vec4 uvRect = c.UvRect;
  const std::string_view sprite = c.Sprite;
  std::string_view letterDisc;
  if (sprite.starts_with(IconPrefix)) {
    const std::string_view name = sprite.substr(IconPrefix.size());
    if (const IconCell* cell = _icons ? _icons->Find(name) : nullptr) {
      // A picture in its own colours, square in the middle of the frame; only alpha fades it.
      style.Color = {1.0f, 1.0f, 1.0f, c.Color.a};
      style.Radius = -1.0f;
      style.Shade = UiShade::Icon;
      // Centres the square: in a 100 by 40 frame it runs from (30, 0) to (70, 40).
      areaFrom = (frame.Size - shorter) * 0.5f;
      areaTo = areaFrom + shorter;
      uvRect = {cell->UvMin, cell->UvMax - cell->UvMin};
    } else {
      if (!_reported.contains(c.Sprite)) {
        _reported.insert(c.Sprite);
        LogError("ui: no icon named '{}'; drawn as a disc with its first letter", name);
      }
      style.Radius = shorter * 0.5f;
      letterDisc = name;
    }
  } else if (sprite == "circle") {
    style.Radius = shorter * 0.5f;
  } else if (sprite == "rounded") {
    style.Radius = c.CornerRadius > 0.0f ? c.CornerRadius : shorter * 0.25f;
  } else if (!sprite.empty()) {
    style.Texture = FindTexture ? FindTexture(c.Sprite) : 0;
    if (style.Texture != 0) {
      style.Shade = UiShade::Texture;
    } else if (!_reported.contains(c.Sprite)) {
      // Checked before inserting, so a sprite already reported costs no allocation per frame.
      _reported.insert(c.Sprite);
      LogWarning("ui: no sprite or texture named '{}'; drawn as a plain rectangle", c.Sprite);
    }
  }

  // Bars fill from the left and from the bottom; the cut keeps the full shape's corners.
  const glm::vec2 area = areaTo - areaFrom;
  // Position and uv are cut by the same fraction, so a partial bar reveals its picture instead of
  // squeezing it. A vertical fill of 0.25 over a height of 100 starts at y 75 with t0.y 0.75. A
  // radial fill keeps the whole quad and leaves the cut to the shader.
  glm::vec2 from = areaFrom, to = areaTo, t0{0.0f}, t1{1.0f};
  if (c.Fill == FillMethod::Horizontal) {
    to.x = areaFrom.x + area.x * fill;
    t1.x = fill;
  } else if (c.Fill == FillMethod::Vertical) {
    from.y = areaFrom.y + area.y * (1.0f - fill);
    t0.y = 1.0f - fill;
  } else if (c.Fill == FillMethod::Radial360) {
    style.RadialFill = fill;
  }
  // uvRect holds an origin in xy and a size in zw. With (0.5, 0, 0.5, 1) and a horizontal fill of
  // 0.25, u runs from 0.5 to 0.625.
  const glm::vec2 uvFrom = glm::vec2(uvRect) + t0 * glm::vec2(uvRect.z, uvRect.w);
  const glm::vec2 uvTo = glm::vec2(uvRect) + t1 * glm::vec2(uvRect.z, uvRect.w);
  Quad(frame, from, to, uvFrom, uvTo, style);

  // Added after the disc so the letter lies on top of it. A bare "icon:" has an empty name and
  // gets no letter.
  if (!letterDisc.empty()) {
    // Only the first character: "icon:Coin" shows a C.
    size_t end = 0;
    FontAtlas::NextCodepoint(letterDisc, end);
    AddText(frame, letterDisc.substr(0, end), shorter * 0.6f, TextAlign::Center, {1.0f, 1.0f, 1.0f, c.Color.a});
  }
}

// Centres the block of lines vertically and aligns each line by its own width. Nothing wraps or
// shrinks: text taller than the frame gets a negative top and spills out equally above and below.
void UiBatcher::AddText(const Frame& frame, std::string_view all, float fontSize, TextAlign align, glm::vec4 color) {
  if (_font == nullptr || all.empty() || fontSize <= 0.0f) return;
  FontAtlas& font = *_font;
  const float lineHeight = font.LineHeight(fontSize);
  int lines = 1 + static_cast<int>(std::count(all.begin(), all.end(), '\n'));
  const float top = (frame.Size.y - lineHeight * static_cast<float>(lines)) * 0.5f;
  // The font height is ascent to descent; the line gap splits above and below.
  float baseline = top + (lineHeight - fontSize) * 0.5f + font.Ascent(fontSize);
  // Glyph sizes, offsets and advances are in baked pixels; this takes them to command units.
  const float scale = fontSize / FontAtlas::BakePixels;

  QuadStyle style;
  style.Color = color;
  style.Shade = UiShade::Text;
  style.Texture = _fontTexture;
  size_t start = 0;
  // The <= lets text ending in a newline yield its last, empty line, matching the count above:
  // "a\n" is two lines. When no newline is left, start becomes size + 1 and the loop ends.
  while (start <= all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view line = all.substr(start, end - start);
    const float width = font.LineWidth(line, fontSize);
    float pen = align == TextAlign::Left    ? 0.0f
                : align == TextAlign::Right ? frame.Size.x - width
                                            : (frame.Size.x - width) * 0.5f;
    // Zero means no character before this one, so kerning never reaches across a line break.
    uint32_t previous = 0;
    for (size_t i = 0; i < line.size();) {
      const uint32_t cp = FontAtlas::NextCodepoint(line, i);
      if (previous != 0) pen += font.Kerning(previous, cp, fontSize);
      previous = cp;
      const Glyph& g = font.Find(cp);
      // Glyphs without a picture, such as a space, add no quad but still move the pen.
      if (g.Size.x > 0.0f) {
        const glm::vec2 from{pen + g.Offset.x * scale, baseline + g.Offset.y * scale};
        Quad(frame, from, from + g.Size * scale, g.UvMin, g.UvMax, style);
      }
      pen += g.Advance * scale;
    }
    baseline += lineHeight;
    start = end + 1;
  }
}

void UiBatcher::Quad(const Frame& frame, glm::vec2 from, glm::vec2 to, glm::vec2 uvFrom, glm::vec2 uvTo,
                     const QuadStyle& style) {
  // Texture 0 fits any batch, and a batch without a texture takes the first one it meets. Within
  // one run, a plain quad, text on texture 3 and another plain quad share a batch; an image on
  // texture 5 then opens the next. Only the last batch is considered, because joining an earlier
  // one would change the draw order.
  const bool fits = !_newRun && !_batches.empty() &&
                    (style.Texture == 0 || _batches.back().Texture == 0 || _batches.back().Texture == style.Texture);
  if (!fits) {
    UiBatch batch;
    // Has to be read before this quad's vertices are pushed, while the count still equals its
    // index.
    batch.FirstQuad = static_cast<uint32_t>(QuadCount());
    batch.InWorld = _runInWorld;
    batch.Scissor = _runScissor;
    batch.ScissorRect = _runRect;
    _batches.push_back(batch);
    _newRun = false;
  }
  UiBatch& batch = _batches.back();
  if (batch.Texture == 0) batch.Texture = style.Texture;
  ++batch.QuadCount;

  const glm::vec2 half = frame.Size * 0.5f;
  const glm::vec3 params{style.Radius, style.RadialFill, static_cast<float>(style.Shade)};
  const glm::vec2 corners[4] = {{from.x, from.y}, {to.x, from.y}, {to.x, to.y}, {from.x, to.y}};
  const glm::vec2 uvs[4] = {{uvFrom.x, uvFrom.y}, {uvTo.x, uvFrom.y}, {uvTo.x, uvTo.y}, {uvFrom.x, uvTo.y}};
  for (int i = 0; i < 4; ++i) {
    UiVertex v;
    v.Position = frame.Place(corners[i]);
    v.Uv = uvs[i];
    v.Color = style.Color;
    // Measured from the centre of the whole frame, not of this quad, so the shader rounds the full
    // shape's corners even on a cut bar. In a 100 by 40 frame filled halfway, Local.x runs from
    // -50 to 0 while HalfSize stays (50, 20).
    v.Local = {corners[i].x - half.x, half.y - corners[i].y};
    v.HalfSize = half;
    v.Params = params;
    _vertices.push_back(v);
  }
}

} // namespace engine
