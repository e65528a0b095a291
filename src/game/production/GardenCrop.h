#pragma once
// One plant of a garden bed, cut by the farmer walking over it while the garden is ripe. Its
// trigger volume is a collider on its object; its growth is the animator's "GrowTime", 0 (cut) to
// 1 (ripe), which scales its Plant model.
//
// A cut is stored and paid in the same frame: IsCollected is set and one unit of the garden's
// resource reaches the wallet at once, so a stop at any moment neither loses nor doubles it.
// The produce objects, the sounds and the flying icon after it are only a show.
#include "engine/anim/Animator.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/StoredProperty.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace game {

class GardenController;

class GardenCrop : public engine::Component {
public:
  GardenCrop(std::string cropID, std::vector<glm::vec3> cropPositions)
      : CropID(std::move(cropID)), CropPositions(std::move(cropPositions)) {}

  std::string CropID;
  // Where the produce objects appear when the crop is cut, in the crop's space.
  std::vector<glm::vec3> CropPositions;
  // The model that grows with GrowTime, and the one left standing once it is cut.
  engine::Ref<engine::SceneObject> Plant;
  engine::Ref<engine::SceneObject> Stubble;
  engine::Ref<engine::ParticleSystem> CollectParticle;
  // The produce objects' model: the garden resource's unit.
  std::shared_ptr<const engine::Mesh> ProduceModel;
  // Seconds the farmer has spent on the ripe crop.
  float fillTimer = 0.0f;

  // Stored under "<CropID>IsCollected": true once cut in the current growth.
  bool IsCollected() const { return _isCollected.Get(Services(), CropID); }
  void SetIsCollected(bool collected) { _isCollected.Set(Services(), CropID, collected); }

  float GrowTime() const;
  // Sets "GrowTime" (clamped to 0 … 1) and shows the model at that growth.
  void SetGrowTime(float growTime);
  // The base scale: its x scale when it started.
  float BaseScale() const { return _scale; }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // Seconds the farmer must stay on a ripe crop before it is cut: it is cut in the first frame
  // past this.
  static constexpr float CutSeconds = 0.25f;

private:
  void Cut();
  void ShowCut(engine::Ref<engine::SceneObject> cutter);

  engine::Animator* _animator = nullptr;
  GardenController* _gardenController = nullptr;
  float _scale = 1.0f;
  // The farmer while they stand in the volume.
  engine::Ref<engine::SceneObject> _player;
  StoredPattern<bool> _isCollected{"", "IsCollected", false};
};

} // namespace game
