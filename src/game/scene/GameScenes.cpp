#include "game/scene/GameScenes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CameraManager.h"
#include "game/core/EX_GameManager.h"
#include "game/core/EX_LevelManager.h"
#include "game/core/EX_TimeManager.h"
#include "game/core/ObjectPool.h"
#include "game/core/PlayTimeTracker.h"
#include "game/economy/IncrementalElement.h"
#include "game/economy/IncrementalPage.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/StatManager.h"
#include "game/field/CarController.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"
#include "game/presentation/EX_UIManager.h"
#include "game/presentation/MenuManager.h"
#include "game/presentation/MusicController.h"
#include "game/presentation/ParticleManager.h"
#include "game/presentation/SoundLibrary.h"
#include "game/presentation/SoundManager.h"
#include "game/progression/PlayerController.h"
#include "game/progression/QuestManager.h"
#include "game/scene/BaseScreen.h"
#include "game/scene/BaseWorld.h"
#include "game/scene/StartupLoader.h"
#include "game/services/EventManager.h"

namespace game {

namespace {

using engine::Scene;
using engine::SceneObject;

SceneObject& Hidden(Scene& scene, std::string name, SceneObject* parent) {
  SceneObject& o = scene.CreateObject(std::move(name), parent);
  o.SetActive(false);
  return o;
}

// Objects that live once per process, whatever scene is loaded.
void EnsureProcessObjects(engine::SceneManager& scenes) {
  if (!scenes.Persistent().FindObjectOfType<PlayTimeTracker>())
    scenes.Persistent().CreateObject("PlayTimeTracker").AddComponent<PlayTimeTracker>();
  if (!scenes.Persistent().FindObjectOfType<MusicController>()) {
    // Built hidden so the controller has its source when it wakes.
    SceneObject& music = Hidden(scenes.Persistent(), "Music", nullptr);
    auto& source = music.AddComponent<engine::AudioSource>();
    source.Clip = SoundLibrary::Music();
    source.Loop = true;
    music.AddComponent<MusicController>().MusicSource = engine::RefOf(&source);
    music.SetActive(true);
  }
}

// Each area has its own effects source and listener; the one of the area shown hears.
void BuildSound(Scene& scene, SoundManager& sound, SceneObject& baseArea, SceneObject& farmArea) {
  sound.Sounds = SoundLibrary::Sounds();
  SceneObject& baseAudio = scene.CreateObject("BaseAudio", &baseArea);
  sound.SoundSourceFarm = engine::RefOf(&baseAudio.AddComponent<engine::AudioSource>());
  sound.AudioListenerFarm = engine::RefOf(&baseAudio.AddComponent<engine::AudioListener>());
  SceneObject& fieldAudio = scene.CreateObject("FieldAudio", &farmArea);
  sound.SoundSourceField = engine::RefOf(&fieldAudio.AddComponent<engine::AudioSource>());
  sound.AudioListenerField = engine::RefOf(&fieldAudio.AddComponent<engine::AudioListener>());
}

void BuildStartup(Scene& scene) { scene.CreateObject("Startup").AddComponent<StartupLoader>().NextScene = GameSceneIndex; }

void BuildUpgradesPage(Scene& scene, SceneObject& canvas, const GameContent& content) {
  // The page stays active so it hears the wallet while closed: its badge sits on the menu button.
  SceneObject& pageObject = scene.CreateObject("UpgradesPage", &canvas);
  auto& page = pageObject.AddComponent<IncrementalPage>();
  page.CanBuyIndicator = Hidden(scene, "CanBuyIndicator", &canvas).SelfRef();
  for (const IncrementalDef& def : content.Incrementals) {
    SceneObject& row = scene.CreateObject(std::string(Name(def.Stat)), &pageObject);
    auto& element = row.AddComponent<IncrementalElement>();
    element.StatEnum = def.Stat;
    element.StatValues = def.StatValues;
    element.StatCosts = def.StatCosts;
    element.IncrementalName = def.IncrementalName;
    element.IncrementalEventName = def.IncrementalEventName;
    element.IncrementalDescription = def.IncrementalDescription;
    element.IncrementalMaxDescription = def.IncrementalMaxDescription;
    element.Page = &page;
    auto label = [&](const char* name) { return engine::RefOf(&scene.CreateObject(name, &row).AddComponent<engine::Text>()); };
    element.nameText = label("Name");
    element.levelText = label("Level");
    element.descriptionText = label("Description");
    element.upgradeButton = scene.CreateObject("UpgradeButton", &row).SelfRef();
    element.costText = engine::RefOf(&scene.CreateObject("Cost", element.upgradeButton.Get()).AddComponent<engine::Text>());
    element.maxText = Hidden(scene, "Max", &row).SelfRef();
    page.elements.push_back(&element);
  }
}

// A sign standing in the base: a world-space canvas with the farm's name.
engine::Text& BuildFarmNameSign(Scene& scene, SceneObject& baseArea) {
  SceneObject& sign = scene.CreateObject("FarmNameSign", &baseArea);
  sign.LocalPosition = {0.0f, 3.6f, -5.0f};
  sign.LocalRotation = glm::angleAxis(glm::radians(-35.0f), glm::vec3(1, 0, 0));
  auto& canvas = sign.AddComponent<engine::Canvas>();
  canvas.Mode = engine::CanvasMode::WorldSpace;
  canvas.UnitsPerWorldUnit = 100.0f;
  auto& rect = sign.AddComponent<engine::RectTransform>();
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

void BuildGame(Scene& scene, engine::SceneManager& scenes, GameAssets& assets) {
  EnsureProcessObjects(scenes);
  const GameContent& content = assets.Content;

  SceneObject& baseArea = scene.CreateObject("BaseArea");
  SceneObject& farmArea = scene.CreateObject("FarmArea");

  auto& wallet = scene.CreateObject("ResourceManager").AddComponent<ResourceManager>();
  for (const auto& r : assets.Resources) wallet.Resources.push_back(r.get());

  auto& stats = scene.CreateObject("StatManager").AddComponent<StatManager>();
  for (const StatDef& def : content.Stats) stats.Stats.push_back({def.Stat, def.StatName});

  scene.CreateObject("EventManager").AddComponent<EventManager>();
  auto& sound = scene.CreateObject("SoundManager").AddComponent<SoundManager>();
  BuildSound(scene, sound, baseArea, farmArea);
  scene.CreateObject("CameraManager").AddComponent<CameraManager>();
  scene.CreateObject("TimeManager").AddComponent<EX_TimeManager>();
  scene.CreateObject("DPManager").AddComponent<DPManager>().TutorialActive = content.Settings.TutorialActive;
  scene.CreateObject("CreativeManager").AddComponent<CreativeManager>();
  scene.CreateObject("LevelManager").AddComponent<EX_LevelManager>();
  scene.CreateObject("ObjectPool").AddComponent<ObjectPool>().objectsToPool = {{&CloudBurstTemplate(), 10}};
  scene.CreateObject("ParticleManager").AddComponent<ParticleManager>().CloudParticle = &CloudBurstTemplate();

  BuildBaseWorld(scene, baseArea, content.Base);
  auto& ui = scene.CreateObject("UIManager").AddComponent<EX_UIManager>();
  auto& menu = scene.CreateObject("MenuManager").AddComponent<MenuManager>();
  SceneObject& canvas = *BuildBaseScreen(scene, ui, menu, wallet).Canvas;
  ui.LevelUpPanel = Hidden(scene, "LevelUpPanel", &canvas).SelfRef();
  ui.LevelEndPanel = Hidden(scene, "LevelEndPanel", &canvas).SelfRef();

  auto& quests = scene.CreateObject("QuestManager").AddComponent<QuestManager>();
  SceneObject& questPanelParent = scene.CreateObject("QuestPanelParent", &canvas);
  quests.QuestPanel = scene.CreateObject("QuestPanel", &questPanelParent).SelfRef();

  BuildUpgradesPage(scene, canvas, content);

  SceneObject& playerObject = scene.CreateObject("Player", &baseArea);
  playerObject.Tag = "Player";
  auto& player = playerObject.AddComponent<PlayerController>();
  DressPlayer(playerObject);

  SceneObject& harvesterObject = Hidden(scene, "Harvester", &farmArea);
  auto& harvester = harvesterObject.AddComponent<CarController>();
  sound.HarvesterSoundSourceField = engine::RefOf(&harvesterObject.AddComponent<engine::AudioSource>());

  auto& gm = scene.CreateObject("GameManager").AddComponent<EX_GameManager>();
  gm._PlayerController = &player;
  gm._CarController = &harvester;
  gm.BaseArea = baseArea.SelfRef();
  gm.FarmArea = farmArea.SelfRef();
  gm.LevelXPReqlist = content.Experience.LevelXPReqlist;
  gm.LevelMoneyRewards = content.Experience.LevelMoneyRewards;
  gm.skipCinematic = content.Settings.SkipCinematic;
  gm.CinematicFirst = Hidden(scene, "CinematicFirst", nullptr).SelfRef();
  gm.CinematicFirstSkipBtn = Hidden(scene, "CinematicFirstSkipBtn", &canvas).SelfRef();
  gm.FieldTutorialMove = Hidden(scene, "FieldTutorialMove", &canvas).SelfRef();
  gm.FarmNameTexts.push_back(engine::RefOf(&BuildFarmNameSign(scene, baseArea)));

  SceneObject& farmsRoot = scene.CreateObject("Farms");
  for (const FarmDef& def : content.Farms) {
    SceneObject& farmObject = scene.CreateObject(def.FarmID, &farmsRoot);
    auto& farm = farmObject.AddComponent<FarmManager>();
    farm.FarmID = def.FarmID;
    farm.FarmIndex = def.FarmIndex;
    farm.CropResource = assets.FindResource(def.CropResource);
    SceneObject& spawn = scene.CreateObject("SpawnPos", &baseArea);
    spawn.Name = def.FarmID + "SpawnPos";
    spawn.LocalPosition = def.SpawnPos;
    farm.SpawnPos = spawn.SelfRef();
    for (size_t i = 0; i < def.Fields.size(); ++i) {
      SceneObject& fieldObject = Hidden(scene, "Field" + std::to_string(i), &farmObject);
      auto& field = fieldObject.AddComponent<FarmController>();
      field.Farm = &farm;
      field.Width = def.Fields[i].Width;
      field.detailResolution = def.Fields[i].DetailResolution;
      farm.Farms.push_back(&field);
    }
    gm.Farms.push_back(&farm);
  }
}

} // namespace

void RegisterGameScenes(engine::SceneManager& scenes, GameAssets& assets) {
  scenes.Register(StartupSceneIndex, "Startup", BuildStartup);
  scenes.Register(GameSceneIndex, "Game", [&scenes, &assets](Scene& scene) { BuildGame(scene, scenes, assets); });
}

} // namespace game
