#include "game/progression/ProgressionBuilder.h"

#include "game/presentation/BaseWorld.h"
#include "game/progression/PlayerController.h"
#include "game/progression/QuestManager.h"

namespace game {

void BuildQuests(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  auto& quests = scene.CreateObject("QuestManager").AddComponent<QuestManager>();
  engine::SceneObject& panelParent = scene.CreateObject("QuestPanelParent", &SceneAssembly::Need(assembly.Canvas));
  quests.QuestPanel = scene.CreateObject("QuestPanel", &panelParent).SelfRef();
}

void BuildPlayer(SceneAssembly& assembly) {
  engine::SceneObject& playerObject = assembly.Scene.CreateObject("Player", &SceneAssembly::Need(assembly.BaseArea));
  playerObject.Tag = "Player";
  assembly.Player = &playerObject.AddComponent<PlayerController>();
  DressPlayer(playerObject);
}

} // namespace game
