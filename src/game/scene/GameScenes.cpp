/*
 * Registers the start-up and game scenes as functions that fill an empty scene. The first holds a
 * StartupLoader that is given the game scene's index; the second is made by running the
 * subsystems' builders over one SceneAssembly. The builders share that assembly, so a builder that
 * needs another's objects must come after it.
 */
#include "game/scene/GameScenes.h"

#include "game/core/CoreBuilder.h"
#include "game/core/SceneAssembly.h"
#include "game/economy/EconomyBuilder.h"
#include "game/field/FieldBuilder.h"
#include "game/presentation/PresentationBuilder.h"
#include "game/production/MachineBuilder.h"
#include "game/production/PadBuilder.h"
#include "game/production/ProductionBuilder.h"
#include "game/progression/IntroBuilder.h"
#include "game/progression/ProgressionBuilder.h"
#include "game/progression/TutorialBuilder.h"
#include "game/scene/StartupLoader.h"
#include "game/services/ServicesBuilder.h"
#include "game/shops/ShopBuilder.h"

namespace game {

namespace {

using engine::Scene;

void BuildStartup(Scene& scene) { scene.CreateObject("Startup").AddComponent<StartupLoader>().NextScene = GameSceneIndex; }

// The subsystems' builders in the order their objects run each frame; a builder reads only the
// roles of those above it.
void BuildGame(Scene& scene, engine::SceneManager& scenes, GameAssets& assets) {
  // The assembly lives only for this call, so whatever must last belongs in the scene or the
  // assets, not in a reference to the assembly.
  SceneAssembly assembly{scene, scenes, assets};
  BuildPlayTimeTracker(assembly);
  BuildMusic(assembly);
  BuildAreas(assembly);
  BuildWallet(assembly);
  BuildStats(assembly);
  BuildEvents(assembly);
  BuildSound(assembly);
  BuildCoreManagers(assembly);
  BuildParticles(assembly);
  BuildBaseView(assembly);
  BuildScreen(assembly);
  BuildCameraSwitch(assembly);
  BuildQuests(assembly);
  BuildUpgradesPage(assembly);
  BuildPiles(assembly);
  BuildMachines(assembly);
  BuildSellPanel(assembly);
  BuildPlayer(assembly);
  BuildHarvester(assembly);
  BuildHarvesterSound(assembly);
  BuildFarms(assembly);
  BuildGarage(assembly);
  BuildHarvesterStand(assembly);
  BuildProduction(assembly);
  BuildPads(assembly);
  BuildIntro(assembly);
  // Looks up base objects by name and needs the player, so it must stay below the builders of
  // both.
  BuildTutorial(assembly);
  BuildGameManager(assembly);
  BuildInWorldWidgetLayer(assembly);
}

} // namespace

void RegisterGameScenes(engine::SceneManager& scenes, GameAssets& assets) {
  scenes.Register(StartupSceneIndex, "Startup", BuildStartup);
  // The function keeps references, so the scene manager and the assets must still exist whenever
  // the game scene is built.
  scenes.Register(GameSceneIndex, "Game", [&scenes, &assets](Scene& scene) { BuildGame(scene, scenes, assets); });
}

} // namespace game
