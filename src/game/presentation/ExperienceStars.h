#pragma once
// The experience stars that fly out where something paid experience and bring their point home.
// Sits on the screen canvas; each star is a "LevelStar" under it for its flight.
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

#include <glm/glm.hpp>

#include <random>

namespace game {

class ExperienceStars : public engine::Component {
public:
  static constexpr float Flight = 150.0f; // canvas units a star flies out
  static constexpr float Life = 1.0f;     // game seconds from a star's birth to its point

  // The star: a widget with a RectTransform, anchored at the canvas's bottom-left.
  const engine::Template* StarPrefab = nullptr;

  // One star at clickPos (canvas units from the bottom-left): it pops out 150 units in a random
  // direction, and 1 s (game time) after the call it is worth 1 experience point and goes.
  // Without a star to fly, the point counts at once.
  void Spawn(glm::vec3 clickPos);
  int InFlight() const { return _inFlight; }

private:
  void Arrived(engine::SceneObject& star);

  std::mt19937 _directions{0x57a2u};
  int _inFlight = 0;
};

// On the canvas.
ExperienceStars& BuildExperienceStars(engine::SceneObject& canvas);

} // namespace game
