/*
 * Turns each experience point into a star that flies out, shrinks and pays its point on landing.
 * Spawn raises a stored debt by one as it launches a star, and Arrived lowers it again as it adds
 * the point. Start reads the debt left by an earlier run and launches that many stars anew. The
 * debt and the in-flight count must change in step with the stars, or points would be lost or paid
 * twice.
 */
#include "game/presentation/ExperienceStars.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EX_GameManager.h"
#include "game/presentation/PanelKit.h"

#include <algorithm>
#include <cassert>

namespace game {

void ExperienceStars::Spawn(glm::vec3 clickPos) {
  if (!StarPrefab) {
    if (auto* gm = EX_GameManager::Instance(Services())) gm->AddPlayerXP(1);
    return;
  }
  engine::SceneObject& canvas = Object();
  // Recorded before the star is made, and saturating so that a huge stored count cannot overflow.
  OwedState.Set(Services(), SaturatedAdd(OwedState.Get(Services()), 1));
  engine::SceneObject& star = canvas.OwnerScene().Instantiate(*StarPrefab, &canvas);
  auto* rect = star.GetComponent<engine::RectTransform>();
  assert(rect && "the star template carries a RectTransform");
  rect->AnchoredPosition = glm::vec2(clickPos);
  star.LocalScale = glm::vec3(0.1f);

  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  glm::vec2 point;
  // Rejecting points outside the unit circle keeps the directions even; the corners of the square
  // would otherwise get more stars.
  do point = {unit(_directions), unit(_directions)};
  while (glm::dot(point, point) > 1.0f);
  const float length = glm::length(point);
  const glm::vec2 direction = length > 0.00001f ? point / length : glm::vec2(0.0f);

  auto& tweens = Services().Tweens();
  engine::Ref<engine::RectTransform> place = engine::RefOf(rect);
  tweens
      .To<glm::vec2>([place] { return place ? glm::vec2(place->AnchoredPosition) : glm::vec2(0.0f); },
                     [place](glm::vec2 p) {
                       if (place) place->AnchoredPosition = p;
                     },
                     glm::vec2(clickPos) + Flight * direction, 0.25, *rect)
      .SetEase(engine::Ease::OutBack);
  tweens.Scale(star, 1.0f, 0.25).SetEase(engine::Ease::OutBack);
  engine::Ref<engine::SceneObject> flying = star.SelfRef();
  engine::Ref<ExperienceStars> self = engine::RefOf(this);
  // With Life at 1 s the star pops out until 0.25 s, rests, and shrinks from 0.75 s to 1 s, when
  // the point is paid.
  tweens.Scale(star, 0.01f, 0.25).SetDelay(Life - 0.25).OnComplete([self, flying] {
    if (auto* stars = self.Get(); stars && flying) stars->Arrived(*flying.Get());
  });
  ++_inFlight;
}

void ExperienceStars::Arrived(engine::SceneObject& star) {
  --_inFlight;
  // Held at 0, the lowest value the property allows.
  OwedState.Set(Services(), std::max(OwedState.Get(Services()) - 1, 0));
  // The game manager redraws the level bar with the point.
  if (auto* gm = EX_GameManager::Instance(Services())) gm->AddPlayerXP(1);
  star.OwnerScene().Destroy(star);
}

void ExperienceStars::Start() {
  const int owed = OwedState.Get(Services());
  if (owed <= 0) return;
  // Cleared first because each Spawn adds its own point back: 3 owed becomes 0, then 3 again after
  // the loop. Left in place it would become 6.
  OwedState.Set(Services(), 0);
  glm::vec3 middle(0.0f);
  auto& ui = Services().Ui();
  ui.Refresh();
  // Half the canvas size is its middle, counted from the bottom-left as Spawn expects: 720 by 1280
  // gives (360, 640). Without a rectangle the stars start at the corner.
  if (const auto* rect = Object().GetComponent<engine::RectTransform>())
    if (const auto area = ui.CanvasRectOf(*rect)) middle = glm::vec3(area->Size() * 0.5f, 0.0f);
  for (int i = 0; i < owed; ++i) Spawn(middle);
}

namespace {

const engine::Template& Star() {
  using namespace widgets;
  // Static, so the pointer kept in StarPrefab stays valid for as long as the program runs.
  static const engine::Template star{"LevelStar", [](engine::SceneObject& root) {
                                       Rect(root, {0.0f, 0.0f}, {0.5f, 0.5f}, {72.0f, 72.0f}, {0.0f, 0.0f});
                                       // Lets taps pass through a flying star to the buttons
                                       // beneath it.
                                       Fill(root, White, 0.0f, "icon:Star").RaycastTarget = false;
                                     }};
  return star;
}

} // namespace

ExperienceStars& BuildExperienceStars(engine::SceneObject& canvas) {
  auto& stars = canvas.AddComponent<ExperienceStars>();
  stars.StarPrefab = &Star();
  return stars;
}

} // namespace game
