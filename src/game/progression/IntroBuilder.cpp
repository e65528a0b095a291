/*
 * Assembles the intro under one hidden object: the animator, timeline and Cinematic_First sit on
 * it together, the farmer figure and camera are its children. The same figure and camera are
 * handed to both the timeline, which moves them, and the intro, which poses the figure and
 * switches both off at the end. It then gathers what the intro must hide, so the canvas widgets,
 * the player and the base camera have to exist before BuildIntro runs.
 */
#include "game/progression/IntroBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "game/core/CameraManager.h"
#include "game/core/Farmer.h"
#include "game/core/QuestHooks.h"
#include "game/core/WidgetKit.h"
#include "game/progression/CinematicTimeline.h"
#include "game/progression/Cinematic_First.h"
#include "game/progression/FarmerModel.h"

#include <cassert>

namespace game {

namespace {

using engine::SceneObject;

// The screen's widgets of play, hidden while the intro plays with the quest panel's holder: it has
// the whole screen but for its skip button.
constexpr const char* ClosestUINames[] = {"Joystick", "BasePage", "PlayerLevelBar", "ResourcePanel", "Footer",
                                          "SettingsButton"};

SceneObject& BuildSkipButton(SceneObject& canvas, Cinematic_First& intro) {
  using namespace widgets;
  auto& skip = Child(canvas, "CinematicFirstSkipBtn");
  Rect(skip, {1.0f, 1.0f}, {1.0f, 1.0f}, {150.0f, 64.0f}, {-20.0f, -24.0f});
  // The click keeps a plain reference to the intro, not a Ref, so the component must live as long
  // as the button can be pressed.
  CaptionButton(skip, {0.1f, 0.12f, 0.16f, 0.7f}, "SKIP", 30.0f, 32.0f)
      .onClick.Subscribe([&intro] { intro.SkipCinematic(); })
      .Release();
  skip.SetActive(false);
  return skip;
}

} // namespace

void BuildIntro(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  SceneObject& canvas = SceneAssembly::Need(assembly.Canvas);
  const CinematicDef& def = assembly.Content().Cinematic;

  SceneObject& object = assembly.Hidden("CinematicFirst", nullptr);
  // The timeline listens to the animator on its own object, so these two must stay together.
  auto& animator = object.AddComponent<engine::Animator>();
  auto& timeline = object.AddComponent<CinematicTimeline>(def);
  auto& intro = object.AddComponent<Cinematic_First>();
  intro.CinematicAnimator = engine::RefOf(&animator);
  intro.Timeline = engine::RefOf(&timeline);

  SceneObject& figure = scene.CreateObject("Farmer", &object);
  // Needed only for the builder's signature: the intro never shows the sickles, so the list is
  // dropped.
  std::vector<engine::Ref<SceneObject>> sickles;
  BuildFarmerModel(scene, figure, sickles);
  intro.Player = figure.SelfRef();
  // The timeline turns this outer figure while poses turn the model inside it, so the two
  // rotations add up instead of overwriting each other.
  timeline.Farmer = figure.SelfRef();

  SceneObject& lens = scene.CreateObject("Camera", &object);
  lens.AddComponent<engine::Camera>().FieldOfView = def.FieldOfView;
  intro.Camera = lens.SelfRef();
  timeline.Camera = lens.SelfRef();

  for (const char* name : ClosestUINames) {
    SceneObject* widget = canvas.FindChild(name);
    assert(widget && "the screen has built what the intro hides");
    // Where asserts are compiled out, a missing widget is passed over and simply not hidden.
    if (widget) intro.ClosestUIObjects.push_back(widget->SelfRef());
  }
  // The holder the game manager hides in a field, or the panel itself if it stands on the canvas.
  if (auto* quests = scene.FindObjectOfType<QuestHooks>())
    if (SceneObject* panel = quests->QuestPanelObject()) {
      // Goes up one level at most, and never to the canvas itself, since hiding that would take
      // the skip button and the name panel's screen with it.
      SceneObject* holder = panel->Parent() && panel->Parent() != &canvas ? panel->Parent() : panel;
      intro.ClosestUIObjects.push_back(holder->SelfRef());
    }
  intro.ClosestWorldObjects.push_back(SceneAssembly::Need(assembly.Player).Object().SelfRef());
  auto* cameras = scene.FindObjectOfType<CameraManager>();
  assert(cameras && cameras->BaseCamera && "the base's view has its camera");
  if (cameras && cameras->BaseCamera) intro.ClosestWorldObjects.push_back(cameras->BaseCamera->Object().SelfRef());

  assembly.CinematicFirst = &object;
  assembly.CinematicFirstSkipBtn = &BuildSkipButton(canvas, intro);
}

} // namespace game
