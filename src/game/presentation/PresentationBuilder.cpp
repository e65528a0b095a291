/*
 * Adds music, sound, particles, the base view, the screen overlay and the camera button to the
 * game scene. The builders share the SceneAssembly: one fills a pointer that a later one reads, so
 * their order matters. BuildSound comes before BuildHarvesterSound, and BuildScreen before
 * BuildCameraSwitch, which needs both the canvas and the UI manager. BuildInWorldWidgetLayer
 * changes just the canvases that exist when it runs, so it comes after whatever makes world-space
 * widgets.
 */
#include "game/presentation/PresentationBuilder.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/CameraManager.h"
#include "game/core/ObjectPool.h"
#include "game/field/CarController.h"
#include "game/presentation/BaseScreen.h"
#include "game/presentation/BaseWorld.h"
#include "game/presentation/EX_UIManager.h"
#include "game/presentation/InWorldTapRelay.h"
#include "game/presentation/MenuManager.h"
#include "game/presentation/MusicController.h"
#include "game/presentation/ParticleManager.h"
#include "game/presentation/SaveWarningBanner.h"
#include "game/presentation/SoundLibrary.h"
#include "game/presentation/SoundManager.h"
#include "game/services/RWManager.h"

#include <cassert>

namespace game {

using engine::SceneObject;

void BuildMusic(SceneAssembly& assembly) {
  engine::Scene& persistent = assembly.Scenes.Persistent();
  // The persistent scene outlives scene loads, so a later build finds the controller already
  // there; without this check it would add a second music object.
  if (persistent.FindObjectOfType<MusicController>()) return;
  // Built hidden so the controller has its source when it wakes.
  SceneObject& music = persistent.CreateObject("Music");
  music.SetActive(false);
  auto& source = music.AddComponent<engine::AudioSource>();
  source.Clip = SoundLibrary::Music();
  source.Loop = true;
  music.AddComponent<MusicController>().MusicSource = engine::RefOf(&source);
  music.SetActive(true);
}

// Each area has its own effects source and listener; the one of the area shown hears.
void BuildSound(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  auto& sound = scene.CreateObject("SoundManager").AddComponent<SoundManager>();
  sound.Sounds = SoundLibrary::Sounds();
  // The audio objects are children of their areas, so they go on and off with them, and
  // SoundManager needs a source and a listener from both.
  SceneObject& baseAudio = scene.CreateObject("BaseAudio", &SceneAssembly::Need(assembly.BaseArea));
  sound.SoundSourceFarm = engine::RefOf(&baseAudio.AddComponent<engine::AudioSource>());
  sound.AudioListenerFarm = engine::RefOf(&baseAudio.AddComponent<engine::AudioListener>());
  SceneObject& fieldAudio = scene.CreateObject("FieldAudio", &SceneAssembly::Need(assembly.FarmArea));
  sound.SoundSourceField = engine::RefOf(&fieldAudio.AddComponent<engine::AudioSource>());
  sound.AudioListenerField = engine::RefOf(&fieldAudio.AddComponent<engine::AudioListener>());
  assembly.Sound = &sound;
}

// The manager and the pool entry both keep the address of the template, so it has to outlive them.
// Bursts are pooled copies of that template, which is why it is registered with the pool here as
// well. The pool is looked up, not made, so the core managers come first.
void BuildParticles(SceneAssembly& assembly) {
  assembly.Scene.CreateObject("ParticleManager").AddComponent<ParticleManager>().CloudParticle = &CloudBurstTemplate();
  auto* pool = assembly.Scene.FindObjectOfType<ObjectPool>();
  assert(pool && "the core managers made the object pool");
  pool->objectsToPool.push_back({&CloudBurstTemplate(), 10});
}

// Sound comes from BuildSound; Harvester is set by none of the builders here and has to be filled
// before this call.
void BuildHarvesterSound(SceneAssembly& assembly) {
  SceneAssembly::Need(assembly.Sound).HarvesterSoundSourceField = SceneAssembly::Need(assembly.Harvester).SoundSource;
}

void BuildBaseView(SceneAssembly& assembly) {
  BuildBaseWorld(assembly.Scene, SceneAssembly::Need(assembly.BaseArea), assembly.Content().Base);
}

// The managers are made before the widgets because BuildBaseScreen takes the UI manager and the
// menu by reference. The panel builders after it need just their parent object and return what
// they built, which the UI manager keeps as a Ref.
void BuildScreen(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  SceneObject& manager = scene.CreateObject("UIManager");
  auto& ui = manager.AddComponent<EX_UIManager>();
  auto& relay = manager.AddComponent<InWorldTapRelay>();
  auto& menu = scene.CreateObject("MenuManager").AddComponent<MenuManager>();
  scene.CreateObject("RWManager").AddComponent<RWManager>();
  const BaseScreen screen = BuildBaseScreen(scene, ui, menu, SceneAssembly::Need(assembly.Wallet));
  SceneObject& canvas = *screen.Canvas;
  relay.Joystick = screen.Joystick->SelfRef();
  ui.TapRelay = engine::RefOf(&relay);
  // In drawing order: later siblings cover earlier ones.
  ui.Stars = engine::RefOf(&BuildExperienceStars(canvas));
  ui.Banner = engine::RefOf(&BuildMessageBanner(canvas));
  ui.Investor = engine::RefOf(&BuildInvestorPopup(canvas));
  ui.Skip = engine::RefOf(&BuildSkipPopup(canvas));
  ui.LevelUp = engine::RefOf(&BuildLevelUpPanel(canvas));
  // Goes on the field page, not on the canvas like its neighbours, so it shows and hides with that
  // page.
  ui.Field = engine::RefOf(&BuildFieldScreen(*screen.FieldPage));
  ui.LevelEnd = engine::RefOf(&BuildLevelEndPanel(canvas));
  ui.FarmReset = engine::RefOf(&BuildFarmResetPopup(canvas));
  // Built after the panels so that it covers them; while shown, its watcher moves it back to the
  // end if other siblings join later.
  BuildSaveWarningBanner(canvas);
  assembly.Canvas = &canvas;
}

namespace {

// Walks the whole subtree; a child added afterwards is not reached and keeps its own layer.
void PutOnLayer(SceneObject& object, int layer) {
  object.Layer = layer;
  for (SceneObject* child : object.Children()) PutOnLayer(*child, layer);
}

} // namespace

void BuildInWorldWidgetLayer(SceneAssembly& assembly) {
  for (engine::Canvas* canvas : assembly.Scene.FindObjectsOfType<engine::Canvas>())
    if (canvas->Mode == engine::CanvasMode::WorldSpace) PutOnLayer(canvas->Object(), InWorldTapRelay::InGameUiLayer);
  // Clears one bit and leaves the other layers on: for a layer number of 5, say, 1u << 5 is 32 and
  // just bit 5 drops out of the mask.
  assembly.Scene.Services().Ui().SetEventMask(engine::UiSystem::AllLayers & ~(1u << InWorldTapRelay::InGameUiLayer));
}

void BuildCameraSwitch(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  SceneObject* page = SceneAssembly::Need(assembly.Canvas).FindChild("FieldPage");
  assert(page && "the screen has its field page");
  SceneObject& button = scene.CreateObject("CameraSwitchButton", page);
  auto& rect = button.AddComponent<engine::RectTransform>();
  // Anchors and pivot share the bottom right corner, so the button stays 24 units from the right
  // edge and 220 from the bottom on any page size.
  rect.AnchorMin = rect.AnchorMax = rect.Pivot = {1.0f, 0.0f};
  rect.SizeDelta = {110.0f, 110.0f};
  rect.AnchoredPosition = {-24.0f, 220.0f};
  auto& face = button.AddComponent<engine::Image>();
  face.color = {0.15f, 0.2f, 0.28f, 0.8f};
  // Half of the 110-unit side, which makes the square a circle.
  face.CornerRadius = 55.0f;
  SceneObject& label = scene.CreateObject("Label", &button);
  label.AddComponent<engine::RectTransform>().Stretch();
  auto& text = label.AddComponent<engine::Text>();
  text.text = "VIEW";
  text.FontSize = 26.0f;
  text.RaycastTarget = false;
  button.AddComponent<engine::Button>()
      .onClick.Subscribe([&scene] {
        // The camera manager is looked up at the press, so it may be made after this button; with
        // none, the press does nothing.
        if (auto* cameras = CameraManager::Instance(scene.Services())) cameras->ShowFPSCam();
      })
      .Release();
  // The level-end panel hides the button while it is up.
  auto* ui = scene.FindObjectOfType<EX_UIManager>();
  assert(ui && "the screen's builder made the UI manager");
  ui->_fpsCamBtn = button.SelfRef();
}

} // namespace game
