#pragma once
// A fruit tree: ripe while its ResetDate is empty. The farmer stands still under a ripe tree for
// a second; the tree shakes, its fruits drop one by one and hop to the farmer, and it regrows for
// R = (1 - production-speed stat) x ResetSeconds seconds of wall-clock time.
//
// Nothing is lost or doubled by a stop during a harvest: the harvest is stored when the tree is
// shaken (the regrowth stamp, and the fruits still owed under "<TreeID>FruitsOwed"), each fruit's
// unit reaches the wallet in the frame it leaves the tree, lowering the owed count in the same
// frame, and a tree that starts with fruits owed pays them at once. The falling fruits are only
// a show.
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ProductionDefs.h"
#include "game/core/StoredProperty.h"
#include "game/production/RegrowTimer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
}

namespace game {

struct Resource;

class ResourceTree : public engine::Component {
public:
  explicit ResourceTree(TreeDef def) : Def(std::move(def)) {}

  TreeDef Def;
  const Resource* TreeResource = nullptr;
  // The fruits hanging on the tree, in drop order; each has a MeshRenderer.
  std::vector<engine::Ref<engine::SceneObject>> Fruits;
  // The falling fruit's model.
  std::shared_ptr<const engine::Mesh> FruitModel;
  engine::Ref<engine::ParticleSystem> TreeParticle;
  engine::Ref<engine::Text> TimerText;
  engine::Ref<engine::Text> ResourceText;
  engine::Ref<engine::Image> ResourceImage;
  engine::Ref<engine::Image> TimerImage;
  engine::Ref<engine::Image> CollectFill;
  engine::Ref<engine::SceneObject> SkipButton;

  bool collecting = false;
  // Seconds the farmer has stood still under the ripe tree.
  float fillTimer = 0.0f;

  // Seconds the farmer must stand still before the harvest starts; the fruits drop DropStart
  // seconds after the shake, DropInterval apart.
  static constexpr float StandSeconds = 1.0f;
  static constexpr double DropStart = 1.0;
  static constexpr double DropInterval = 0.1;
  // A farmer moving faster than this (metres a second) is walking, not standing.
  static constexpr float StandingSpeed = 0.1f;

  const std::string& TreeID() const { return Def.TreeID; }
  const std::string& ResetDate() const { return _timer.Stamp(); }
  bool IsRipe() const { return _timer.IsRipe(); }
  // Seconds until the fruit is ripe; 0 once it is.
  double SecondsLeft() const { return _timer.SecondsLeft(Services()); }
  float RegrowSeconds() const;
  // Fruits still hanging.
  int FruitsHanging() const;
  int FruitsOwed() const { return _fruitsOwed.Get(Services(), Def.TreeID); }

  void SkipRWBtn();
  void SkipRWComplete();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

private:
  void Draw();
  void ShowFruits(float growth);
  void DropFruit(engine::SceneObject& fruit, engine::Ref<engine::SceneObject> harvester);
  void LandFruit();
  engine::Task Harvest();
  // The farmer's walking speed; a body tagged "Player" without the farmer's controller is read
  // by its velocity, 0 when it has no body either.
  float PlayerSpeed() const;

  RegrowTimer _timer;
  engine::Ref<engine::SceneObject> _player;
  engine::Ref<engine::Collider> _playerCollider;
  StoredPattern<int32_t> _fruitsOwed{"", "FruitsOwed", 0, {.Min = 0}};
};

} // namespace game
