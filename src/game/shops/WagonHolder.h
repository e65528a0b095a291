#pragma once
// The showroom's stand of wagon models, one per wagon in index order, one shown at a time; it
// stands hidden in the garage's studio and is seen through its picture, retaken whenever it
// changes.
#include "engine/render/Picture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class WagonModel;

class WagonHolder : public engine::Component {
public:
  std::vector<WagonModel*> Wagons;
  int WagonIndex = 0;
  // Degrees per canvas unit the finger moves across.
  float RotateSpeed = 0.6f;
  glm::vec2 pos1{0.0f};
  glm::vec2 pos2{0.0f};
  glm::vec2 delta{0.0f};
  engine::Ref<engine::Picture> View;

  // No wagon (-1) shows the first.
  void SetWagon(int index);
  void StartRotateWagon(glm::vec2 pointer);
  void RotateWagon(glm::vec2 pointer);
};

} // namespace game
