#pragma once
// The experience stars that fly out where something paid experience and bring their point home.
// Sits on the screen canvas; each star is a "LevelStar" under it for its flight. The points still
// in the air are owed in the store, written with what paid them, so a game killed during a flight
// flies them again at its next start: none is lost and none counts twice.
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/core/StoredProperty.h"

#include <glm/glm.hpp>

#include <random>

namespace game {

class ExperienceStars : public engine::Component {
public:
  static constexpr float Flight = 150.0f; // canvas units a star flies out
  static constexpr float Life = 1.0f;     // game seconds from a star's birth to its point
  static constexpr StoredProperty<int32_t> OwedState{"LevelStarsOwed", 0, {.Min = 0}};

  // The star: a widget with a RectTransform, anchored at the canvas's bottom-left.
  const engine::Template* StarPrefab = nullptr;

  // One star at clickPos (canvas units from the bottom-left): it pops out 150 units in a random
  // direction, and 1 s (game time) after the call it is worth 1 experience point and goes.
  // Without a star to fly, the point counts at once.
  void Spawn(glm::vec3 clickPos);
  int InFlight() const { return _inFlight; }

  // Flies the points a stopped game still owed, from the middle of the screen.
  void Start() override;

private:
  void Arrived(engine::SceneObject& star);

  std::mt19937 _directions{0x57a2u};
  int _inFlight = 0;
};

// On the canvas.
ExperienceStars& BuildExperienceStars(engine::SceneObject& canvas);

} // namespace game
