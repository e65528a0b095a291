/*
 * Assembles the quest chain and the farmer in the scene from content. BuildQuests copies the quest
 * definitions and object paths into one QuestManager, then builds its panel and guide line and
 * hands it references to them. BuildPlayer finds the shared joystick, has BuildFarmer make the
 * walking body, then frees it to move and gives it to the camera. Both need the canvas and the
 * base area in the assembly beforehand.
 */
#include "game/progression/ProgressionBuilder.h"

#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/core/CameraManager.h"
#include "game/progression/FarmerModel.h"
#include "game/progression/PlayerController.h"
#include "game/progression/QuestManager.h"
#include "game/progression/QuestPanel.h"

#include <cassert>

namespace game {

void BuildQuests(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  const GameContent& content = assembly.Content();
  auto& quests = scene.CreateObject("QuestManager").AddComponent<QuestManager>();
  quests.ShowQuests = content.Settings.ShowQuests;
  for (const QuestDef& def : content.Quests.Quests) quests.Quests.emplace_back(def);
  quests.LockedPaths = content.Quests.LockedObjects;
  // SetQuestPanel indexes this array by the numeric value of a quest's type, so the order here
  // must match QuestType.
  quests.QuestIcons = {"icon:Collect", "icon:Produce", "icon:Upgrade", "icon:Sell", "icon:Buy", "icon:Unlock"};
  BuildQuestPanel(SceneAssembly::Need(assembly.Canvas), quests);

  // On the base's ground, so it goes with the base into a field.
  engine::SceneObject& lineObject = assembly.Hidden("QuestLine", &SceneAssembly::Need(assembly.BaseArea));
  auto& line = lineObject.AddComponent<engine::LineRenderer>();
  line.Width = QuestLineWidth;
  line.Color = QuestLineColor;
  line.DashLength = 0.7f;
  line.ArrowLength = 1.1f;
  quests.TutorialLine = engine::RefOf(&line);
}

PlayerController& BuildFarmer(engine::Scene& scene, engine::SceneObject* parent, glm::vec3 position, float speed,
                              engine::Joystick* joystick) {
  engine::SceneObject& farmer = scene.CreateObject("Player", parent);
  farmer.Tag = "Player";
  farmer.LocalPosition = position;
  std::vector<engine::Ref<engine::SceneObject>> sickles;
  // The controller turns the farmer's first child, so nothing may be parented to the body before
  // the model.
  BuildFarmerModel(scene, farmer, sickles);
  auto& body = farmer.AddComponent<engine::Rigidbody>();
  // Collisions could otherwise spin the body, while turning is left to the model.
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
  assembly.Player = &player;
  // The rig has to be in the scene before this runs; if no CameraManager is found, the farmer is
  // not made its target here.
  if (auto* cameras = scene.FindObjectOfType<CameraManager>()) cameras->target = player.Object().SelfRef();
}

} // namespace game
