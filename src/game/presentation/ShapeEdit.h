#pragma once
// Shape setters that give farm models their look through the named blend shapes of their
// meshes. Weights run from 0 (none) to 100 (full). There is no scene editor at run time: the
// slider values of the scene are applied when the object wakes, so add these components after
// the model's children are built.
#include "engine/scene/Component.h"

namespace game {

// Face and size of a character: reaches the mesh renderer on each direct child.
class CharacterEdit : public engine::Component {
public:
  int CharacterSmileSlider = 0;
  int CharacterFrownSlider = 0;
  int CharacterSizeSlider = 0;

  void Awake() override;
  void SetSmile(int weight);
  void SetFrown(int weight);
  void SetSize(int weight);
};

// Manure on a model: reaches every mesh renderer below the object.
class ManureEdit : public engine::Component {
public:
  int ManureSlider = 0;

  void Awake() override;
  void SetManure(int weight);
};

// Dirt on a vehicle: reaches every mesh renderer below the object.
class TractorEdit : public engine::Component {
public:
  int DirtSlider = 0;

  void Awake() override;
  void SetDirt(int weight);
};

} // namespace game
