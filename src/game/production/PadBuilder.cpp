/*
 * Builds the payment pads of the content and ties each to the farm, machine or garden that owns
 * it. BuildPads prepares the shared coin model and its pool entry, then picks a builder by the
 * pad's kind. The builders create the object and its pad component, let BuildPadModel add the
 * trigger and the visible parts, and finish with the pad's own set-up call, which needs those
 * parts in place. Owners are found by searching the scene or the list of farms, so they have to
 * exist already.
 */
#include "game/production/PadBuilder.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectPool.h"
#include "game/field/FarmManager.h"
#include "game/production/FarmUpgrade.h"
#include "game/production/GardenController.h"
#include "game/production/MachineBehaviour.h"
#include "game/production/MachineUpgrade.h"
#include "game/production/Unlocker.h"

#include <glm/gtc/quaternion.hpp>

#include <cassert>
#include <memory>

namespace game {

using engine::SceneObject;

namespace {

// Used for both the ground square and the hole, so that the hole looks cut out of the ring.
const glm::vec4 PadColour{0.93f, 0.9f, 0.8f, 1.0f};
const glm::vec4 RingColour{0.35f, 0.75f, 0.4f, 1.0f};
constexpr float CanvasUnits = 100.0f; // canvas units per world unit
// Coins in flight at once: 20 a second for 0.5 s each.
constexpr int CoinPoolSize = 12;

SceneObject& Child(SceneObject& parent, std::string name) { return parent.OwnerScene().CreateObject(std::move(name), &parent); }

// Anchors and pivot sit at the centre, so the position is the offset from the parent's centre to
// the widget's own.
engine::RectTransform& Widget(SceneObject& object, glm::vec2 size, glm::vec2 position) {
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0.5f, 0.5f};
  rect.SizeDelta = size;
  rect.AnchoredPosition = position;
  return rect;
}

engine::Text& Label(SceneObject& object, float size) {
  auto& label = object.AddComponent<engine::Text>();
  label.FontSize = size;
  label.Align = engine::TextAlign::Center;
  // Text only shows something here, so it stays out of pointer hits.
  label.RaycastTarget = false;
  return label;
}

// One coin model for every pad, pooled; it lasts the run with the other unit models.
const engine::Template& CoinTemplate(GameAssets& assets, const Resource& coin) {
  // Looking up the key creates an empty slot the first time. Later calls find it filled and return
  // the same template, so the mesh and colour are those of the first call.
  auto& slot = assets.UnitTemplates["CoinUnit"];
  if (slot) return *slot;
  auto mesh = std::make_shared<const engine::Mesh>(std::vector<engine::MeshPart>{
      engine::MeshPart{engine::MeshShape::Cylinder, {0.4f, 0.08f, 0.4f}}.Tinted(coin.IconColor)});
  auto material = engine::Material::Make(glm::vec4(1.0f));
  // The function holds shared pointers by value, so the mesh and material outlive this call and
  // the coins made from the template share them.
  slot = std::make_unique<engine::Template>(engine::Template{"CoinUnit", [mesh, material](SceneObject& root) {
                                                               auto& renderer = root.AddComponent<engine::MeshRenderer>();
                                                               renderer.SetMesh(mesh);
                                                               renderer.SharedMaterial = material;
                                                             }});
  return *slot;
}

// The square on the ground with its trigger, and lying on it the fill ring, the price resource's
// icon and the remaining price. Answers the part a finished unlock pad hides.
SceneObject& BuildPadModel(SceneObject& object, PaymentPad& pad, const PadDef& def, const engine::Template* unit) {
  // The trigger goes on the pad's own object and not on the panel, so it remains when the panel is
  // hidden.
  auto& volume = object.AddComponent<engine::BoxCollider>();
  volume.SetIsTrigger(true);
  volume.SetSize({def.Size, 1.0f, def.Size});
  SceneObject& panel = Child(object, "Panel");
  SceneObject& square = Child(panel, "Square");
  auto& renderer = square.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::make_shared<const engine::Mesh>(std::vector<engine::MeshPart>{
      engine::MeshPart{engine::MeshShape::Box, {def.Size, 0.05f, def.Size}}.At({0.0f, 0.025f, 0.0f}).Tinted(PadColour)}));
  renderer.SharedMaterial = engine::Material::Make(glm::vec4(1.0f));

  SceneObject& sign = Child(panel, "Sign");
  // Just above the square, whose top is at 0.05, so the two do not flicker through each other.
  sign.LocalPosition = {0.0f, 0.06f, 0.0f};
  sign.LocalRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
  auto& canvas = sign.AddComponent<engine::Canvas>();
  canvas.Mode = engine::CanvasMode::WorldSpace;
  canvas.UnitsPerWorldUnit = CanvasUnits;
  // The sign's parts are sized as shares of the pad's side in canvas units. A pad of size 2 gives
  // 200, a ring 180 wide and a hole 144 wide, which leaves a band of 18 to show the progress.
  const float side = def.Size * CanvasUnits;
  sign.AddComponent<engine::RectTransform>().SizeDelta = {side, side};
  SceneObject& ring = Child(sign, "Ring");
  Widget(ring, {side * 0.9f, side * 0.9f}, {0.0f, 0.0f});
  auto& ringImage = ring.AddComponent<engine::Image>();
  ringImage.color = RingColour;
  // Half of the ring's width, which rounds the square image into a full circle. The hole's radius
  // follows the same rule.
  ringImage.CornerRadius = side * 0.45f;
  ringImage.Fill = engine::FillMethod::Radial360;
  ringImage.FillAmount = 0.0f;
  ringImage.RaycastTarget = false;
  pad.fillRing = engine::RefOf(&ringImage);
  // Made after the ring so that it is drawn over it and leaves only the rim visible.
  SceneObject& hole = Child(sign, "Hole");
  Widget(hole, {side * 0.72f, side * 0.72f}, {0.0f, 0.0f});
  auto& holeImage = hole.AddComponent<engine::Image>();
  holeImage.color = PadColour;
  holeImage.CornerRadius = side * 0.36f;
  holeImage.RaycastTarget = false;
  SceneObject& icon = Child(sign, "Icon");
  // The icon sits above the centre and the price below it, both inside the hole.
  Widget(icon, {side * 0.2f, side * 0.2f}, {0.0f, side * 0.17f});
  auto& iconImage = icon.AddComponent<engine::Image>();
  iconImage.RaycastTarget = false;
  pad.costIcon = engine::RefOf(&iconImage);
  SceneObject& cost = Child(sign, "Cost");
  // As large as the hole allows: the price is read from across the base, at a phone's size.
  Widget(cost, {side * 0.76f, side * 0.3f}, {0.0f, -side * 0.1f});
  auto& costLabel = Label(cost, side * 0.25f);
  costLabel.color = glm::vec4(0.15f, 0.15f, 0.18f, 1.0f);
  pad.costText = engine::RefOf(&costLabel);
  // May be null when there is no coin resource. The pad then takes payments without showing a coin
  // in flight.
  pad.UnitTemplate = unit;
  return panel;
}

// Returns null when no machine has the ID. BuildUnlockPad relies on that to tell a machine's pad
// from a garden's.
MachineBehaviour* FindMachine(engine::Scene& scene, const std::string& id) {
  for (MachineBehaviour* machine : scene.FindObjectsOfType<MachineBehaviour>())
    if (machine->Def.MachineID == id) return machine;
  return nullptr;
}

GardenController* FindGarden(engine::Scene& scene, const std::string& id) {
  for (GardenController* garden : scene.FindObjectsOfType<GardenController>())
    if (garden->GardenID() == id) return garden;
  return nullptr;
}

void BuildFarmPad(SceneAssembly& assembly, SceneObject& parent, const PadDef& def, const engine::Template* unit) {
  // Runs through the whole list, so if two farms shared an ID the last would be taken.
  FarmManager* farm = nullptr;
  for (FarmManager* f : assembly.Farms)
    if (f->Def.FarmID == def.Owner) farm = f;
  assert(farm && "content checked the farm");
  SceneObject& object = assembly.Scene.CreateObject(def.ID, &parent);
  object.LocalPosition = def.Position;
  auto& pad = object.AddComponent<FarmUpgrade>(def.ID);
  pad.Coin = assembly.Assets.FindResource("Coin");
  BuildPadModel(object, pad, def, unit);
  farm->UpgradeArea = object.SelfRef();
  pad.SetArea(*farm);
}

// A child of its machine, so it shows only while the machine does.
void BuildMachinePad(SceneAssembly& assembly, const PadDef& def, const engine::Template* unit) {
  MachineBehaviour* machine = FindMachine(assembly.Scene, def.Owner);
  assert(machine && "content checked the machine");
  SceneObject& object = Child(machine->Object(), def.ID);
  // Both positions are in the base's frame, while the pad is placed in the machine's. A machine at
  // x = 10 and a pad at x = 12 give a local x of 2.
  object.LocalPosition = def.Position - machine->Def.Position;
  auto& pad = object.AddComponent<MachineUpgrade>(def.ID);
  // One entry is added per level whatever the lookup returns, so the index stays equal to the
  // level.
  for (const MachineLevelDef& level : machine->Def.MachineLevels)
    pad.LevelResources.push_back(assembly.Assets.FindResource(level.UpgradeResource));
  SceneObject& panel = BuildPadModel(object, pad, def, unit);
  // The title joins the canvas that BuildPadModel put under the panel, so it is hidden and shown
  // with the rest of the sign.
  SceneObject& title = Child(panel.GetComponentInChildren<engine::Canvas>()->Object(), "UpgradeText");
  const float side = def.Size * CanvasUnits;
  // Sits just outside the square. With a side of 200 it is centred 120 from the middle and 40
  // high, so it spans 100 to 140, starting at the square's edge.
  Widget(title, {side, side * 0.2f}, {0.0f, side * 0.6f});
  pad.upgradeText = engine::RefOf(&Label(title, side * 0.12f));
  machine->UpgradeArea = object.SelfRef();
  // Has to come last: it draws the price into the label, icon and ring linked by BuildPadModel and
  // takes the icon from LevelResources.
  pad.SetArea(*machine);
}

// Placed under the common parent and not under its owner, so the pad does not depend on the owner
// being shown.
void BuildUnlockPad(SceneAssembly& assembly, SceneObject& parent, const PadDef& def, const engine::Template* unit) {
  SceneObject& object = assembly.Scene.CreateObject(def.ID, &parent);
  object.LocalPosition = def.Position;
  auto& pad = object.AddComponent<Unlocker>(def.ID, def.Owner);
  pad.ReqResource = assembly.Assets.FindResource(def.ReqResource);
  pad.ReqAmount = def.ReqAmount;
  pad.UnlockMessage = def.UnlockMessage;
  // The owner is looked for among the machines first and then among the gardens, so a machine
  // would win if the two shared an ID.
  if (MachineBehaviour* machine = FindMachine(assembly.Scene, def.Owner)) {
    pad.Machine = machine;
    pad.UnlockObject = machine->Object().SelfRef();
  } else {
    GardenController* garden = FindGarden(assembly.Scene, def.Owner);
    assert(garden && "content checked the garden");
    pad.Garden = garden;
    pad.UnlockObject = garden->Object().SelfRef();
  }
  // Only the panel is given as the locked part. The pad's object, with its trigger and component,
  // stays when the panel is hidden.
  pad.LockedPanel = BuildPadModel(object, pad, def, unit).SelfRef();
  pad.SetUp();
}

} // namespace

void BuildPads(SceneAssembly& assembly) {
  SceneObject& baseArea = SceneAssembly::Need(assembly.BaseArea);
  // Left at the base's origin, so pad positions from the content can be used unchanged as local
  // ones.
  SceneObject& pads = assembly.Scene.CreateObject("Pads", &baseArea);
  const engine::Template* unit = nullptr;
  // Without a coin resource the template stays null and no pool entry is added; the pads are still
  // built.
  if (const Resource* coin = assembly.Assets.FindResource("Coin")) {
    unit = &CoinTemplate(assembly.Assets, *coin);
    auto* pool = assembly.Scene.FindObjectOfType<ObjectPool>();
    assert(pool != nullptr && "the core managers are built before the pads");
    pool->objectsToPool.push_back({unit, CoinPoolSize});
  }
  for (const PadDef& def : assembly.Content().Pads) {
    // Machine pads take no parent here because they hang under their machine. There is no default
    // case, so a new kind needs its own line or builds nothing.
    switch (def.Kind) {
    case PadKind::FarmUpgrade: BuildFarmPad(assembly, pads, def, unit); break;
    case PadKind::MachineUpgrade: BuildMachinePad(assembly, def, unit); break;
    case PadKind::Unlocker: BuildUnlockPad(assembly, pads, def, unit); break;
    }
  }
}

} // namespace game
