/*
 * Creates the core objects of the game scene and passes them on through the shared SceneAssembly.
 * BuildAreas has to run before BuildGameManager, which takes the areas, player, harvester, canvas
 * and intro objects through Need and copies them into the manager's fields. BuildPlayTimeTracker
 * works on the persistent scene instead, and adds its object only when no tracker is there yet.
 */
#include "game/core/CoreBuilder.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CameraManager.h"
#include "game/core/EX_GameManager.h"
#include "game/core/EX_LevelManager.h"
#include "game/core/EX_TimeManager.h"
#include "game/core/Farmer.h"
#include "game/core/ObjectPool.h"
#include "game/core/PlayTimeTracker.h"

#include <glm/gtc/quaternion.hpp>

#include <cassert>

namespace game {

namespace {

using engine::SceneObject;

// A sign standing in the base: a world-space canvas with the farm's name.
engine::Text& BuildFarmNameSign(engine::Scene& scene, SceneObject& baseArea) {
  // The text is returned unset; the game manager writes the stored farm name into it from Awake.
  SceneObject& sign = scene.CreateObject("FarmNameSign", &baseArea);
  sign.LocalPosition = {0.0f, 3.6f, -5.0f};
  sign.LocalRotation = glm::angleAxis(glm::radians(-35.0f), glm::vec3(1, 0, 0));
  auto& canvas = sign.AddComponent<engine::Canvas>();
  canvas.Mode = engine::CanvasMode::WorldSpace;
  canvas.UnitsPerWorldUnit = 100.0f;
  auto& rect = sign.AddComponent<engine::RectTransform>();
  // At 100 canvas units per world unit, the 420 by 90 board measures 4.2 by 0.9 world units.
  rect.SizeDelta = {420.0f, 90.0f};
  auto& board = sign.AddComponent<engine::Image>();
  board.color = {0.36f, 0.22f, 0.12f, 1.0f};
  board.CornerRadius = 16.0f;
  SceneObject& label = scene.CreateObject("Name", &sign);
  label.AddComponent<engine::RectTransform>().Stretch();
  auto& text = label.AddComponent<engine::Text>();
  text.FontSize = 64.0f;
  text.color = {1.0f, 0.95f, 0.8f, 1.0f};
  return text;
}

} // namespace

void BuildPlayTimeTracker(SceneAssembly& assembly) {
  engine::Scene& persistent = assembly.Scenes.Persistent();
  if (!persistent.FindObjectOfType<PlayTimeTracker>()) persistent.CreateObject("PlayTimeTracker").AddComponent<PlayTimeTracker>();
}

void BuildAreas(SceneAssembly& assembly) {
  assembly.BaseArea = &assembly.Scene.CreateObject("BaseArea");
  assembly.FarmArea = &assembly.Scene.CreateObject("FarmArea");
}

void BuildCoreManagers(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  scene.CreateObject("CameraManager").AddComponent<CameraManager>();
  scene.CreateObject("TimeManager").AddComponent<EX_TimeManager>();
  scene.CreateObject("DPManager").AddComponent<DPManager>().TutorialActive = assembly.Content().Settings.TutorialActive;
  scene.CreateObject("CreativeManager").AddComponent<CreativeManager>();
  scene.CreateObject("LevelManager").AddComponent<EX_LevelManager>();
  scene.CreateObject("ObjectPool").AddComponent<ObjectPool>();
}

void BuildGameManager(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  const GameContent& content = assembly.Content();
  SceneObject& canvas = SceneAssembly::Need(assembly.Canvas);
  SceneObject& baseArea = SceneAssembly::Need(assembly.BaseArea);

  // The fields below have to be filled before the manager's Awake runs: it reads the areas, the
  // player, the intro objects, skipCinematic and the sign texts, and passes over references that
  // are still empty.
  auto& gm = scene.CreateObject("GameManager").AddComponent<EX_GameManager>();
  gm._PlayerController = &SceneAssembly::Need(assembly.Player);
  gm._CarController = &SceneAssembly::Need(assembly.Harvester);
  gm.BaseArea = baseArea.SelfRef();
  gm.FarmArea = SceneAssembly::Need(assembly.FarmArea).SelfRef();
  gm.Farms = assembly.Farms;
  gm.Experience = content.Experience;
  // Null when the content has no resource with this id; OnLevelUp then hands null to its
  // listeners.
  gm.Coin = assembly.Assets.FindResource("Coin");
  gm.skipCinematic = content.Settings.SkipCinematic;
  gm.CinematicFirst = SceneAssembly::Need(assembly.CinematicFirst).SelfRef();
  gm.CinematicFirstSkipBtn = SceneAssembly::Need(assembly.CinematicFirstSkipBtn).SelfRef();
  // Shown by StartFarming the first time a field is entered.
  gm.FieldTutorialMove = assembly.Hidden("FieldTutorialMove", &canvas).SelfRef();
  gm.FarmNameTexts.push_back(engine::RefOf(&BuildFarmNameSign(scene, baseArea)));
  // The base's sign and the farms' signs share one list, so SetFarmNameTexts gives them all the
  // same name.
  for (engine::Text* sign : assembly.FarmSignNames) gm.FarmNameTexts.push_back(engine::RefOf(sign));
}

} // namespace game
