/*
 * Shows one alert at a time: Show holds the menu's input and starts the fade in, a delayed call
 * starts the fade out, and Finish hides the box and gives the input back.
 */
#include "game/presentation/LockAlert.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/WidgetKit.h"
#include "game/presentation/MenuManager.h"

namespace game {

namespace {

void SetAlpha(engine::Graphic* graphic, float alpha) {
  if (graphic) graphic->color.a = alpha;
}

} // namespace

void LockAlert::Show(const std::string& text, glm::vec4 col) {
  engine::SceneObject* box = &Object();
  engine::SceneObject* textObject = box->Child(0);
  engine::Text* label = textObject ? textObject->GetComponent<engine::Text>() : nullptr;
  engine::Image* image = box->GetComponent<engine::Image>();
  auto& tweens = Services().Tweens();
  // A running alert already holds the input and Finish releases it once, so the hold is not taken
  // again. Both objects are cleared because the image fade and the delayed call belong to the box,
  // the label fade to the text.
  if (_running) {
    tweens.Kill(*box);
    if (textObject) tweens.Kill(*textObject);
  } else {
    if (auto* menu = MenuManager::Instance(Services())) menu->HoldInput();
    _running = true;
  }
  if (label) {
    label->text = text;
    label->color = col;
  }
  SetAlpha(image, 0.0f);
  SetAlpha(label, 0.0f);
  box->SetActive(true);
  if (textObject) textObject->SetActive(true);

  auto fade = [&tweens](engine::SceneObject& target, engine::Graphic* graphic, float to) {
    return tweens
        .Value(
            graphic->color.a, to, FadeTime, [graphic](float a) { graphic->color.a = a; }, target)
        .SetUpdate(engine::TimeBase::Real);
  };
  if (image) fade(*box, image, 1.0f);
  if (label) fade(*textObject, label, 1.0f);
  // The delay counts from the call to Show, not from the end of the fade in. The alert is fully
  // opaque from 0.075 to 1.25 s and gone at 1.25 + 0.075 = 1.325 s.
  tweens.DelayedCall(
      HoldTime,
      [this, box, textObject, image, label, fade] {
        if (image) fade(*box, image, 0.0f);
        if (label)
          fade(*textObject, label, 0.0f).OnComplete([this] { Finish(); });
        else
          Finish();
      },
      engine::TimeBase::Real, *box);
}

void LockAlert::Finish() {
  _running = false;
  Object().SetActive(false);
  if (auto* textObject = Object().Child(0)) textObject->SetActive(false);
  if (auto* menu = MenuManager::Instance(Services())) menu->ReleaseInput();
}

LockAlert& BuildLockAlert(engine::SceneObject& canvas) {
  using namespace widgets;
  auto& box = Child(canvas, "AlertText");
  Centered(box, {480.0f, 84.0f}, {0.0f, 120.0f});
  Fill(box, {0.1f, 0.1f, 0.12f, 0.9f}, 42.0f).RaycastTarget = false;
  // The text must stay the first child: Show and Finish reach it as Child(0).
  auto& text = Child(box, "Text");
  Stretch(text);
  Label(text, "", 26.0f);
  text.SetActive(false);
  auto& alert = box.AddComponent<LockAlert>();
  box.SetActive(false);
  return alert;
}

} // namespace game
