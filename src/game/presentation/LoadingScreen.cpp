/*
 * Shows the loading screen with a short fade or hides it at once, and builds it hidden under the
 * canvas.
 */
#include "game/presentation/LoadingScreen.h"

#include "engine/scene/Services.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/PanelKit.h"

namespace game {

void LoadingScreen::Show(bool show) {
  engine::SceneObject& screen = Object();
  auto& tweens = Services().Tweens();
  auto* image = screen.GetComponent<engine::Image>();
  // A fade still running from an earlier call would go on writing alpha, so it is ended first, on
  // hiding as well.
  if (image) tweens.Kill(*image);
  screen.SetActive(show);
  if (!show || !image) return;
  engine::Ref<engine::Image> face = engine::RefOf(image);
  // The caption fades with the image, or it would stand out over the screen's first frames.
  engine::Ref<engine::Text> caption = engine::RefOf(screen.GetComponentInChildren<engine::Text>());
  auto setAlpha = [face, caption](float alpha) {
    if (face) face->color.a = alpha;
    if (caption) caption->color.a = alpha;
  };
  setAlpha(0.0f);
  // Real time keeps the fade moving while game time is stopped. The tween belongs to the image,
  // which is how the Kill above finds it; the caption has no tween of its own and follows through
  // the setter.
  tweens.To<float>([face] { return face ? face->color.a : 1.0f; }, setAlpha, 1.0f, FadeTime, *image)
      .SetUpdate(engine::TimeBase::Real);
}

LoadingScreen& BuildLoadingScreen(engine::SceneObject& canvas) {
  using namespace widgets;
  auto& loading = Child(canvas, "LoadingScreen");
  Stretch(loading);
  // This adds the image that Show looks for; without one the screen would appear with no fade.
  Fill(loading, {0.98f, 0.85f, 0.45f, 1.0f});
  auto& caption = Child(loading, "Caption");
  caption.AddComponent<engine::RectTransform>().Stretch();
  Label(caption, "LOADING", 40.0f).color = {0.35f, 0.22f, 0.1f, 1.0f};
  auto& screen = loading.AddComponent<LoadingScreen>();
  loading.SetActive(false);
  return screen;
}

} // namespace game
