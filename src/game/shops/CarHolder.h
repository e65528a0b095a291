#pragma once
// A stand of harvester models, one per harvester in index order, one shown at a time.
//
// The showroom's stand (isShopCar) shows whatever the shop previews, its cutter at that
// harvester's width, and is turned by the finger; it stands hidden in the garage's studio and is
// seen through its picture, retaken whenever it changes. A stand outside the shop shows the
// harvester in use: it listens to the game manager's CarChanged and takes only the index stored in
// use, so previews in the shop never reach it; while the harvester in use is not owned (a new
// game) it stands empty.
#include "engine/render/Picture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/content/VehicleDefs.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class CarModel;
class GrassCutter;

class CarHolder : public engine::Component {
public:
  std::vector<CarModel*> Cars;
  // The model shown; -1 while none is.
  int CarIndex = -1;
  // The showroom's cutter, on the stand with the models.
  GrassCutter* Cutter = nullptr;
  // Degrees per canvas unit the finger moves across.
  float RotateSpeed = 0.6f;
  glm::vec2 pos1{0.0f};
  glm::vec2 pos2{0.0f};
  glm::vec2 delta{0.0f};
  bool isShopCar = false;
  const VehicleContent* Vehicles = nullptr;
  // The showroom's view, retaken when the stand changes.
  engine::Ref<engine::Picture> View;

  // Outside the shop: shows the harvester in use and follows CarChanged.
  void Start() override;

  void SetCar(int index);
  // Finger down and drag over the showroom, in canvas units: the stand turns about its up axis.
  void StartRotateCar(glm::vec2 pointer);
  void RotateCar(glm::vec2 pointer);

private:
  void Show(int index);
};

} // namespace game
