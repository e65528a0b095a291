/*
 * Creates the quest manager with its panel and the farmer with its body, model and controls, then
 * links them to the rest of the scene. BuildPlayer finds the joystick on the canvas, lets
 * BuildFarmer do the construction, then allows walking and publishes the result in the assembly.
 * Both Build calls that take the assembly need Canvas filled first, and BuildPlayer needs BaseArea
 * as well.
 */
#include "game/progression/ProgressionBuilder.h"

#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/CameraManager.h"
#include "game/progression/FarmerModel.h"
#include "game/progression/PlayerController.h"
#include "game/progression/QuestManager.h"

#include <cassert>

namespace game {

void BuildQuests(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  auto& quests = scene.CreateObject("QuestManager").AddComponent<QuestManager>();
  quests.ShowQuests = assembly.Content().Settings.ShowQuests;
  engine::SceneObject& panelParent = scene.CreateObject("QuestPanelParent", &SceneAssembly::Need(assembly.Canvas));
  quests.QuestPanel = scene.CreateObject("QuestPanel", &panelParent).SelfRef();
}

PlayerController& BuildFarmer(engine::Scene& scene, engine::SceneObject* parent, glm::vec3 position, float speed,
                              engine::Joystick* joystick) {
  engine::SceneObject& farmer = scene.CreateObject("Player", parent);
  farmer.Tag = "Player";
  farmer.LocalPosition = position;
  std::vector<engine::Ref<engine::SceneObject>> sickles;
  // PlayerController turns the farmer's child 0 as its model, so no other child may be attached
  // before this call. The call also collects the sickles that are handed to the player below.
  BuildFarmerModel(scene, farmer, sickles);
  auto& body = farmer.AddComponent<engine::Rigidbody>();
  // Collisions must not spin the body, since only the model shows a facing.
  body.SetFreezeRotation(true);
  farmer.AddComponent<engine::CircleCollider>().SetRadius(FarmerRadius);
  auto& player = farmer.AddComponent<PlayerController>();
  player.Speed = speed;
  player.Sickles = std::move(sickles);
  player._joystick = engine::RefOf(joystick);
  return player;
}

void BuildPlayer(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  const BaseDef& base = assembly.Content().Base;
  // One joystick on the screen serves the farmer in the base and the harvester in a field.
  engine::SceneObject* stick = SceneAssembly::Need(assembly.Canvas).FindChild("Joystick");
  assert(stick && stick->GetComponent<engine::Joystick>() && "the screen has its joystick");
  PlayerController& player = BuildFarmer(scene, &SceneAssembly::Need(assembly.BaseArea), base.FarmerStart,
                                         base.FarmerSpeed, stick->GetComponent<engine::Joystick>());
  // The base view is open from the start.
  player._canMove = true;
  // Later builders read this role through Need, which asserts if it is still null.
  assembly.Player = &player;
  // A scene without a CameraManager is accepted; the farmer is then simply not followed.
  if (auto* cameras = scene.FindObjectOfType<CameraManager>()) cameras->target = player.Object().SelfRef();
}

} // namespace game
