#pragma once
// A belt beside a machine, for show: its slats run along it at one unit a second, whether or not
// the machine works. A corner piece only turns the belt; it has no slats of its own.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace game {

class MachineBehaviour;

enum class ConveyorType { Linear = 0, Corner = 1 };

class ConveyorBehaviour : public engine::Component {
public:
  static constexpr float ScrollPerSecond = 1.0f; // world units

  ConveyorType _conveyorType = ConveyorType::Linear;
  // Along the belt's local +z, from 0 to Length; they wrap at the end.
  std::vector<engine::Ref<engine::SceneObject>> Slats;
  float Length = 1.0f;
  // The machine this belt serves, found among its parents when it starts.
  MachineBehaviour* _machineBehaviour = nullptr;

  void Start() override;
  void Update() override;
};

} // namespace game
