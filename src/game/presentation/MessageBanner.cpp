/*
 * Shows a short message that unfolds from a flat line, then hides itself and tells the caller. The
 * builder makes the object once, hidden, and Show reuses it, replacing the text and starting a
 * hide timer of its own on each call. Show at 0 s and again at 1.5 s, and the second text is gone
 * at 2 s, though its callback still comes at 3.5 s.
 */
#include "game/presentation/MessageBanner.h"

#include "engine/scene/Services.h"
#include "engine/tween/TweenManager.h"
#include "game/presentation/PanelKit.h"

#include <string>

namespace game {

void MessageBanner::Show(std::string_view text, glm::vec4 textColor, std::function<void()> onComplete) {
  auto& tweens = Services().Tweens();
  engine::SceneObject& banner = Object();
  if (auto* content = banner.Child(0)) {
    // An earlier unfolding still running would go on writing the scale, so it is stopped before
    // the reset to zero height.
    tweens.Kill(*content);
    content->LocalScale = glm::vec3(1.0f, 0.0f, 1.0f);
    tweens.Scale(*content, glm::vec3(1.0f), 0.25).SetEase(engine::Ease::OutBack);
  }
  if (auto* t = MessageText.Get()) {
    t->text = std::string(text);
    t->color = textColor;
  }
  banner.SetActive(true);
  // Bound to the banner, so a hide still owed dies with the scene.
  tweens.DelayedCall(
      ShownSeconds,
      [shown = banner.SelfRef(), done = std::move(onComplete)] {
        if (auto* b = shown.Get()) b->SetActive(false);
        // Runs after the hide, so a callback that shows another message does not have it hidden at
        // once.
        if (done) done();
      },
      engine::TimeBase::Real, *this);
}

MessageBanner& BuildMessageBanner(engine::SceneObject& canvas) {
  using namespace widgets;
  auto& banner = Child(canvas, "MessageTextPanel");
  Rect(banner, {0.5f, 1.0f}, {0.5f, 1.0f}, {500.0f, 84.0f}, {0.0f, -250.0f});
  // Has to stay the first child, as Show scales child 0.
  auto& content = Child(banner, "Content");
  Stretch(content);
  Fill(content, {0.13f, 0.16f, 0.22f, 0.92f}, 42.0f).RaycastTarget = false;
  auto& text = Child(content, "MessageText");
  Stretch(text);
  auto& component = banner.AddComponent<MessageBanner>();
  component.MessageText = engine::RefOf(&Label(text, "", 32.0f));
  banner.SetActive(false);
  return component;
}

} // namespace game
