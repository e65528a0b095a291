// Draw commands from the last layout, back to front.
#include "engine/ui/UiSystem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiSystem::CollectDrawCommands(std::vector<UiDrawCommand>& out) {
  Update(true);
  // Counts the commands written in this pass. Existing entries are overwritten rather than cleared
  // first, and the resize at the end drops those left from a longer earlier pass.
  size_t count = 0;
  for (Node& node : _nodes) {
    ApplyButtonLook(node);
    Emit(node, _order[node.canvas], out, count);
  }
  out.resize(count);
}

void UiSystem::ApplyButtonLook(Node& node) const {
  // Parents come first, so a node starts from the look of the button above it.
  if (node.parent >= 0) {
    const Node& parent = _nodes[node.parent];
    node.lookScale = parent.lookScale;
    node.lookOffset = parent.lookOffset;
    node.lookShade = parent.lookShade;
    node.lookGrey = parent.lookGrey;
  } else {
    node.lookScale = 1.0f;
    node.lookOffset = glm::vec2(0.0f);
    node.lookShade = 1.0f;
    node.lookGrey = false;
  }
  const Button* button = node.button;
  // Without a live button the node keeps the inherited look, which is how a button's image and
  // label change together.
  if (button == nullptr || button->IsDestroyed()) return;
  // Its own switch only: a panel's group locked while it pops in must not grey its buttons.
  if (!button->Interactable) node.lookGrey = true;
  const float pressed = button->PressLook(_now);
  if (pressed <= 0.0f) return;
  // Blends from 1 to PressedScale, so a half press gives a scale halfway between them.
  const float k = 1.0f + (Button::PressedScale - 1.0f) * pressed;
  // Scaling by k about the centre c takes p to k * p + c * (1 - k). With c at 100 and k 0.9 the
  // offset is 10, and the centre stays at 90 + 10 = 100.
  const glm::vec2 centre = CanvasRect(node.local, node.scale, node.offset).Center();
  // Its own press about its centre, then whatever the buttons above it do.
  node.lookOffset += node.lookScale * centre * (1.0f - k);
  // Must follow the offset line, which needs the scale inherited from above without this button's
  // k.
  node.lookScale *= k;
  node.lookShade *= 1.0f + (Button::PressedShade - 1.0f) * pressed;
}

void UiSystem::Emit(const Node& node, const CanvasFrame& frame, std::vector<UiDrawCommand>& out, size_t& count) const {
  if (node.clippedOut || (!node.image && !node.text && !node.textInput)) return;
  const UiRect laid = CanvasRect(node.local, node.scale, node.offset);
  // Tested on the laid-out rectangle, before the press look is applied.
  if (!laid.HasArea()) return;
  const UiRect rect{laid.Min * node.lookScale + node.lookOffset, laid.Max * node.lookScale + node.lookOffset};
  // World canvases stay in canvas units and are placed by the World matrix; the others are
  // converted to pixels here.
  const UiRect area = frame.world ? rect : ToPixels(rect, frame.scale);
  // The press look is not applied to the clip, so a shrinking button is still cut at the
  // viewport's resting edges.
  const UiRect clip = !node.clipped ? UiRect{} : frame.world ? node.clip : ToPixels(node.clip, frame.scale);
  // Corner radii follow the smaller axis scale and text follows the vertical one: a node scaled 3
  // by 2 uses 2 for both, one scaled 2 by 3 uses 2 for corners and 3 for text.
  const float unit =
      (frame.world ? 1.0f : frame.scale) * node.lookScale * std::min(std::abs(node.scale.x), std::abs(node.scale.y));
  const float textUnit = (frame.world ? 1.0f : frame.scale) * node.lookScale * std::abs(node.scale.y);
  auto look = [&node](glm::vec4 color) {
    glm::vec3 rgb = glm::vec3(color) * node.lookShade;
    if (node.lookGrey) {
      // The weights add up to 1, so greys keep their brightness before the final 0.9. Pure red has
      // a grey of 0.3 and, at full shade, ends near (0.49, 0.18, 0.18).
      const float grey = glm::dot(rgb, glm::vec3(0.3f, 0.59f, 0.11f));
      rgb = glm::mix(rgb, glm::vec3(grey), 0.65f) * 0.9f;
    }
    return glm::vec4(rgb, color.a);
  };

  // Every field is written: the commands are reused from the last collection.
  auto next = [&](UiDrawKind kind, glm::vec4 color) -> UiDrawCommand& {
    // Growing out can move its elements, so a returned reference is good only until the next call;
    // each caller below finishes with its command first.
    if (count == out.size()) out.emplace_back();
    UiDrawCommand& cmd = out[count++];
    cmd.Kind = kind;
    cmd.Min = area.Min;
    cmd.Max = area.Max;
    cmd.InWorld = frame.world;
    cmd.World = frame.world ? frame.toWorld : glm::mat4(1.0f);
    const glm::vec4 shown = look(color);
    cmd.Color = {shown.r, shown.g, shown.b, shown.a * node.alpha};
    cmd.CornerRadius = 0.0f;
    cmd.Sprite.clear();
    cmd.Fill = FillMethod::None;
    cmd.FillAmount = 1.0f;
    cmd.UvRect = {0.0f, 0.0f, 1.0f, 1.0f};
    cmd.Text.clear();
    cmd.FontSize = 0.0f;
    cmd.Align = TextAlign::Center;
    cmd.ClipMin = clip.Min;
    cmd.ClipMax = clip.Max;
    return cmd;
  };
  // Fully transparent parts produce no command, yet can still take the finger, since Hit does not
  // read colours.
  auto visible = [&](const glm::vec4& color) { return color.a * node.alpha > 0.0f; };

  // Image, text and input text are emitted in this order, so a node's text lies over its own
  // image. An image without a sprite becomes a plain rectangle.
  if (const Image* image = node.image; image && visible(image->color)) {
    UiDrawCommand& cmd = next(image->Sprite.empty() ? UiDrawKind::Rect : UiDrawKind::Image, image->color);
    cmd.CornerRadius = image->CornerRadius * unit;
    cmd.Sprite.assign(image->Sprite);
    cmd.Fill = image->Fill;
    cmd.FillAmount = std::clamp(image->FillAmount, 0.0f, 1.0f);
    cmd.UvRect = image->UvRect;
  }
  if (const Text* text = node.text; text && !text->text.empty() && visible(text->color)) {
    UiDrawCommand& cmd = next(UiDrawKind::Text, text->color);
    cmd.Text.assign(text->text);
    cmd.FontSize = text->FontSize * textUnit;
    cmd.Align = text->Align;
  }
  if (const TextInput* input = node.textInput) {
    const bool empty = input->GetText().empty();
    const std::string& shown = empty ? input->Placeholder : input->GetText();
    const glm::vec4& color = empty ? input->PlaceholderColor : input->TextColor;
    // An empty field with no placeholder emits nothing.
    if (!shown.empty() && visible(color)) {
      UiDrawCommand& cmd = next(UiDrawKind::Text, color);
      cmd.Text.assign(shown);
      cmd.FontSize = input->FontSize * textUnit;
      cmd.Align = input->Align;
    }
  }
}

} // namespace engine
