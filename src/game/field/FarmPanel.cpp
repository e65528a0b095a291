/*
 * Turns a farm's object into its place in the base: a trigger circle, and under it a world-space
 * canvas on which the normal panel and the requirement panel occupy the same area. Widgets that
 * change later are handed to the FarmManager as references, and the GROW, PLAY and GARAGE buttons
 * call back into it. Texts, fill and visibility set here are only starting values, which stand
 * until the farm refreshes its panel.
 */
#include "game/field/FarmPanel.h"

#include "engine/physics/CircleCollider.h"
#include "engine/ui/Canvas.h"
#include "game/core/CanvasActivator.h"
#include "game/core/LookToTarget.h"
#include "game/core/WidgetKit.h"
#include "game/field/FarmManager.h"

#include <cassert>

namespace game {

namespace {

using engine::SceneObject;
using namespace widgets;

// The panel stands above the farmer's head and a step behind the volume's middle, so the farmer
// inside does not hide it from the base camera, which looks down from +z.
const glm::vec3 PanelOffset{0.0f, 4.2f, -1.0f};
// In canvas units: at 56 to a world unit the panel is about 6.1 wide and 5.4 high.
const glm::vec2 PanelSize{340.0f, 300.0f};
constexpr float UnitsPerWorldUnit = 56.0f;

// Scales the colour but keeps its alpha. A factor above 1 brightens instead, as the level text
// does with 1.4.
glm::vec4 Darker(glm::vec4 colour, float f) { return {glm::vec3(colour) * f, colour.a}; }

} // namespace

// The button handlers keep `farm` by reference, so it must live as long as the buttons do.
void BuildFarmPanel(SceneObject& farmObject, FarmManager& farm) {
  assert(farmObject.Children().empty() && "the pop-up must be the volume's first child");
  auto& volume = farmObject.AddComponent<engine::CircleCollider>();
  volume.SetRadius(FarmPanelVolumeRadius);
  volume.SetIsTrigger(true);
  farmObject.AddComponent<CanvasActivator>();

  // Made before anything else is hung on the farm, which keeps it the first child when the fields
  // are added later.
  auto& ui = Child(farmObject, "FarmUI");
  ui.LocalPosition = PanelOffset;
  auto& canvas = ui.AddComponent<engine::Canvas>();
  canvas.Mode = engine::CanvasMode::WorldSpace;
  canvas.UnitsPerWorldUnit = UnitsPerWorldUnit;
  Centered(ui, PanelSize);
  ui.AddComponent<LookToTarget>();
  farm.FarmUI = ui.SelfRef();

  const glm::vec4 crop = farm.Def.CropColor;

  // The normal panel: the card with its texts and bar, then the two buttons over it.
  auto& body = Child(ui, "Body");
  Stretch(body);
  Fill(body, Cream, 36.0f);
  auto& header = Child(body, "Header");
  Rect(header, {0.5f, 1.0f}, {0.5f, 1.0f}, {PanelSize.x, 96.0f}, {0.0f, 0.0f});
  Fill(header, crop, 36.0f).RaycastTarget = false;
  auto& iconRing = Child(header, "IconRing");
  // A corner radius of half the side makes a square a disc: 38 for the 76 ring, 30 for the 60
  // icon.
  Rect(iconRing, {0.0f, 0.5f}, {0.0f, 0.5f}, {76.0f, 76.0f}, {12.0f, 0.0f});
  Fill(iconRing, White, 38.0f).RaycastTarget = false;
  auto& icon = Child(iconRing, "FarmIcon");
  Centered(icon, {60.0f, 60.0f});
  auto& iconImage = Fill(icon, crop, 30.0f);
  iconImage.RaycastTarget = false;
  farm.FarmIcon = engine::RefOf(&iconImage);
  auto& name = Child(header, "FarmNameText");
  // The ring ends at 12 + 76 = 88, so the texts begin at 100.
  Rect(name, {0.0f, 1.0f}, {0.0f, 1.0f}, {230.0f, 50.0f}, {100.0f, -6.0f});
  farm.FarmNameText = engine::RefOf(&Label(name, farm.Def.FarmID, 40.0f, Ink, engine::TextAlign::Left));
  auto& level = Child(header, "FarmLevelText");
  Rect(level, {0.0f, 0.0f}, {0.0f, 0.0f}, {230.0f, 36.0f}, {100.0f, 6.0f});
  farm.FarmLevelText = engine::RefOf(&Label(level, "LEVEL 1", 28.0f, Darker(Ink, 1.4f), engine::TextAlign::Left));

  auto& barParent = Child(body, "FarmPercentImageParent");
  Centered(barParent, {290.0f, 34.0f}, {0.0f, 20.0f});
  Fill(barParent, Track, 17.0f).RaycastTarget = false;
  auto& bar = Child(barParent, "FarmPercentImage");
  auto& barImage = BarFill(bar, crop, 17.0f);
  barImage.FillAmount = 1.0f;
  farm.FarmPercentImage = engine::RefOf(&barImage);
  // The track is kept as well as the fill, so that the two can be hidden together.
  farm.FarmPercentImageParent = barParent.SelfRef();

  auto& timer = Child(body, "FarmResetTimeText");
  // The countdown takes the bar's row, so it starts hidden while the bar shows. It ends at 18 +
  // 170 = 188, just before the reset button, which begins at 340 - 14 - 136 = 190.
  Rect(timer, {0.0f, 0.5f}, {0.0f, 0.5f}, {170.0f, 50.0f}, {18.0f, 20.0f});
  auto& timerText = Label(timer, "00:00:00", 36.0f, Ink, engine::TextAlign::Left);
  farm.FarmResetTimeText = engine::RefOf(&timerText);
  timer.SetActive(false);

  auto& reset = Child(ui, "ResetRWButton");
  Rect(reset, {1.0f, 0.5f}, {1.0f, 0.5f}, {136.0f, 58.0f}, {-14.0f, 20.0f});
  CaptionButton(reset, Blue, "GROW", 30.0f, 29.0f).onClick.Subscribe([&farm] { farm.ResetFarmRW(); }).Release();
  reset.SetActive(false);
  farm.ResetRWButton = reset.SelfRef();

  auto& play = Child(ui, "PlayButton");
  Rect(play, {0.5f, 0.0f}, {0.5f, 0.0f}, {250.0f, 84.0f}, {0.0f, 18.0f});
  CaptionButton(play, Green, "PLAY", 46.0f, 42.0f).onClick.Subscribe([&farm] { farm.GoToFarm(); }).Release();

  // The reset and play buttons hang on the canvas, not on the body, so hiding the body would leave
  // them up. A new widget placed beside them must join this list too.
  farm.FarmUIContent = {body.SelfRef(), reset.SelfRef(), play.SelfRef()};

  // Shown in place of the normal panel while no harvester in use may enter: what is needed, and
  // the way to the garage where harvesters are taken.
  auto& req = Child(ui, "ReqCarUI");
  Stretch(req);
  Fill(req, Darker(Cream, 0.8f), 36.0f);
  auto& lock = Child(req, "Title");
  Rect(lock, {0.5f, 1.0f}, {0.5f, 1.0f}, {320.0f, 60.0f}, {0.0f, -22.0f});
  Label(lock, farm.Def.FarmID + " - LOCKED", 36.0f, Ink);
  auto& need = Child(req, "Requirement");
  Centered(need, {320.0f, 48.0f}, {0.0f, 44.0f});
  farm.ReqCarText = engine::RefOf(&Label(need, "", 34.0f, Red));
  auto& what = Child(req, "Harvester");
  Centered(what, {320.0f, 48.0f}, {0.0f, -4.0f});
  Label(what, "HARVESTER", 34.0f, Red);
  auto& garage = Child(req, "GarageButton");
  // The same spot and size as PLAY, which belongs to the other state of the panel.
  Rect(garage, {0.5f, 0.0f}, {0.5f, 0.0f}, {250.0f, 84.0f}, {0.0f, 18.0f});
  CaptionButton(garage, Blue, "GARAGE", 42.0f, 42.0f).onClick.Subscribe([&farm] { farm.OpenGarage(); }).Release();
  req.SetActive(false);
  farm.ReqCarUI = req.SelfRef();
}

} // namespace game
