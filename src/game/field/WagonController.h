#pragma once
// The trailer hitched behind the harvester: one body per wagon type, the one in use shown, and its
// load in whole crop units. The harvester reads and writes the load and maximum directly; both
// start at 0 with every load of the scene.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class WagonModel;

class WagonController : public engine::Component {
public:
  std::vector<WagonModel*> WagonModels; // indexed like content's wagons
  WagonModel* CurrentWagonModel = nullptr;
  float CurrentMaxCapacity = 0.0f; // whole number
  float CurrentCapacity = 0.0f;    // whole units

  // Shows the stored wagon's body, sets the maximum (Capacity × the capacity skin's multiplier ×
  // 2, rounded up; the capacity upgrade does not count here) and an empty heap in the farm's crop
  // colour. The stored index must not be -1.
  void SetWagon();
  // Heap height and shape weight from the load; hidden while empty.
  void UpdateCropMesh();
  // load = clamp(load + amount, 0, max), then the heap.
  void AddCrop(float amount);
  bool IsFull() const { return CurrentMaxCapacity <= CurrentCapacity; }

private:
  glm::vec3 _scale{1.0f};
};

} // namespace game
