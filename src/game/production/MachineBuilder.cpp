/*
 * Builds each machine of the content as a tree of scene objects and hands its parts to the
 * MachineBehaviour that will drive them. BuildMachines creates the root with its collider and
 * behaviour, links resources and pile, then calls the helpers for level models, sign, deposit spot
 * and belts. The helpers fill the behaviour's references and mostly leave texts blank and models
 * visible, since the behaviour sets those when it starts. The output piles must already be in the
 * scene, because they are looked up by ID. Positions in the content share one frame with the
 * machine's own and are made relative to it here.
 */
#include "game/production/MachineBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PartsMesh.h"
#include "game/core/WidgetKit.h"
#include "game/economy/ResourceObjectHolder.h"
#include "game/production/ConveyorBehaviour.h"
#include "game/production/DepositZone.h"
#include "game/production/MachineBehaviour.h"
#include "game/production/WorkingSpin.h"

#include <glm/gtc/quaternion.hpp>

#include <cassert>
#include <cmath>

namespace game {

using engine::SceneObject;
using widgets::Child;
using widgets::Fill;
using widgets::Label;
using widgets::Rect;

namespace {

const glm::vec4 White{1.0f};
const glm::vec4 Board{0.13f, 0.16f, 0.22f, 0.85f};
const glm::vec4 Green{0.3f, 0.7f, 0.35f, 1.0f};
const glm::vec4 BeltColour{0.25f, 0.25f, 0.28f, 1.0f};
const glm::vec4 SlatColour{0.55f, 0.55f, 0.6f, 1.0f};
constexpr float BeltWidth = 0.8f;
// The spacing aimed for; BuildBelt stretches it so that a whole number of slats fills the belt.
constexpr float SlatSpacing = 0.5f;

// The parts become one mesh on one renderer. The material is white so that it does not tint the
// colours the parts bring along.
void AddModel(SceneObject& object, const std::vector<BuildingPartDef>& parts) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(MeshFromParts(parts));
  renderer.SharedMaterial = engine::Material::Make(White);
}

// The sign over the machine: name, level, the batch size, the input waiting, the progress bar with
// its timer, the arrow while idle and the skip button.
void BuildSign(SceneObject& machineObject, MachineBehaviour& machine) {
  SceneObject& sign = Child(machineObject, "Sign");
  // Stands above the machine at the edge of its footprint: a depth of 4 puts it 2 units forward of
  // the centre. The tilt below turns its front upwards.
  sign.LocalPosition = {0.0f, 5.2f, machine.Def.Footprint.y * 0.5f};
  sign.LocalRotation = glm::angleAxis(glm::radians(-35.0f), glm::vec3(1, 0, 0));
  auto& canvas = sign.AddComponent<engine::Canvas>();
  canvas.Mode = engine::CanvasMode::WorldSpace;
  // At 100 canvas units to a world unit, the board of 300 by 200 is 3 units wide and 2 high.
  canvas.UnitsPerWorldUnit = 100.0f;
  sign.AddComponent<engine::RectTransform>().SizeDelta = {300.0f, 200.0f};

  SceneObject& board = Child(sign, "Board");
  Rect(board, {0.5f, 0.5f}, {0.5f, 0.5f}, {300.0f, 200.0f}, {0.0f, 0.0f});
  Fill(board, Board, 18.0f);
  SceneObject& name = Child(board, "Name");
  Rect(name, {0.3f, 0.8f}, {0.5f, 0.5f}, {170.0f, 60.0f}, {0.0f, 0.0f});
  machine.MachineNameText = engine::RefOf(&Label(name, "", 24.0f));
  SceneObject& level = Child(board, "Level");
  Rect(level, {0.78f, 0.85f}, {0.5f, 0.5f}, {120.0f, 30.0f}, {0.0f, 0.0f});
  machine.MachineLevelText = engine::RefOf(&Label(level, "", 22.0f));
  SceneObject& req = Child(board, "ReqConvert");
  Rect(req, {0.78f, 0.65f}, {0.5f, 0.5f}, {120.0f, 30.0f}, {0.0f, 0.0f});
  machine.ReqConvertText = engine::RefOf(&Label(req, "", 26.0f));
  SceneObject& inputFrame = Child(board, "InputFrame");
  Rect(inputFrame, {0.2f, 0.45f}, {0.5f, 0.5f}, {90.0f, 36.0f}, {0.0f, 0.0f});
  Fill(inputFrame, {1.0f, 1.0f, 1.0f, 0.2f}, 10.0f);
  // The label must stay a direct child of InputFrame. The machine hides the label's parent when
  // the input is 0, so another level between them would leave the empty frame on show.
  SceneObject& input = Child(inputFrame, "Input");
  input.AddComponent<engine::RectTransform>().Stretch();
  machine.RemainingInputText = engine::RefOf(&Label(input, "", 24.0f));
  SceneObject& bar = Child(board, "Bar");
  Rect(bar, {0.5f, 0.25f}, {0.5f, 0.5f}, {260.0f, 24.0f}, {0.0f, 0.0f});
  Fill(bar, {0.0f, 0.0f, 0.0f, 0.4f}, 12.0f);
  SceneObject& barFill = Child(bar, "Fill");
  barFill.AddComponent<engine::RectTransform>().Stretch();
  auto& fill = Fill(barFill, Green, 12.0f);
  fill.Fill = engine::FillMethod::Horizontal;
  fill.FillAmount = 0.0f;
  // The fill and its stripes are decoration and take no pointer hits.
  fill.RaycastTarget = false;
  machine.RemainingConvertBar = engine::RefOf(&fill);
  SceneObject& stripes = Child(barFill, "Stripes");
  stripes.AddComponent<engine::RectTransform>().Stretch();
  auto& stripeImage = Fill(stripes, {1.0f, 1.0f, 1.0f, 0.25f});
  stripeImage.RaycastTarget = false;
  // The width of 6 and height of 1 are the same values the machine writes when it scrolls the
  // strip; change them in both places, or the pattern will jump when work begins.
  stripeImage.UvRect = {0.0f, 0.0f, 6.0f, 1.0f};
  machine.RemainingConvertStripes = engine::RefOf(&stripeImage);
  SceneObject& timer = Child(bar, "Timer");
  timer.AddComponent<engine::RectTransform>().Stretch();
  machine.RemainingConvertTimerText = engine::RefOf(&Label(timer, "", 20.0f));
  SceneObject& arrow = Child(board, "Arrow");
  Rect(arrow, {0.5f, 0.45f}, {0.5f, 0.5f}, {40.0f, 40.0f}, {0.0f, 0.0f});
  Fill(arrow, {0.95f, 0.8f, 0.2f, 1.0f}, 20.0f).RaycastTarget = false;
  machine.ArrowImage = arrow.SelfRef();
  SceneObject& skip = Child(board, "SkipButton");
  Rect(skip, {0.72f, 0.45f}, {0.5f, 0.5f}, {130.0f, 40.0f}, {0.0f, 0.0f});
  Fill(skip, {0.95f, 0.6f, 0.2f, 1.0f}, 20.0f);
  auto& button = skip.AddComponent<engine::Button>();
  // The machine finds this label as the first text below the button, so a second text added before
  // it would receive the skip count instead.
  SceneObject& skipLabel = Child(skip, "Label");
  skipLabel.AddComponent<engine::RectTransform>().Stretch();
  Label(skipLabel, "", 20.0f);
  // The handler holds a reference instead of a pointer, so a click that comes after the machine is
  // gone does nothing.
  engine::Ref<MachineBehaviour> target = engine::RefOf(&machine);
  button.onClick.Subscribe([target] {
    if (auto* m = target.Get()) m->SkipRWBtn();
  }).Release();
  machine.SkipButton = engine::RefOf(&button);
}

// One model per level, each with its animator and the parts that turn while working.
void BuildLevelModels(SceneObject& machineObject, MachineBehaviour& machine) {
  // Models are added in level order because the machine picks them by level index. All of them are
  // left visible here; the machine shows the right one when it starts.
  for (size_t l = 0; l < machine.Def.MachineLevels.size(); ++l) {
    const MachineLevelDef& level = machine.Def.MachineLevels[l];
    SceneObject& model = Child(machineObject, "Level" + std::to_string(l));
    AddModel(model, level.Parts);
    auto& animator = model.AddComponent<engine::Animator>();
    for (size_t t = 0; t < level.Turning.size(); ++t) {
      const TurningPartsDef& turning = level.Turning[t];
      SceneObject& pivot = Child(model, "Turning" + std::to_string(t));
      // The turning parts sit under their own object at the pivot, so spinning that object turns
      // them about this point and not about the machine's centre. Their offsets are therefore
      // measured from the pivot.
      pivot.LocalPosition = turning.Pivot;
      AddModel(pivot, turning.Parts);
      auto& spin = pivot.AddComponent<WorkingSpin>();
      spin.Axis = turning.Axis;
      spin.DegreesPerSecond = turning.DegreesPerSecond;
      // The spin watches the animator of its own level's model, the one whose "IsWorking" the
      // machine sets while that level is current.
      spin.Controller = &animator;
    }
    machine.MachineMeshes.push_back(model.SelfRef());
  }
}

// A belt piece from a to b in the machine's frame: a flat band with slats that run along it.
void BuildBelt(SceneObject& parent, const std::string& name, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 leg = b - a;
  const float length = glm::length(leg);
  SceneObject& belt = Child(parent, name);
  belt.LocalPosition = {a.x, 0.0f, a.y};
  // The belt is modelled along its z axis and turned to follow the leg, whose second component is
  // z. A leg of (3, 0) gives 90 degrees, which turns z onto x.
  belt.LocalRotation = glm::angleAxis(std::atan2(leg.x, leg.y), glm::vec3(0, 1, 0));
  // The box is centred half a length ahead and 0.15 up, so it begins at a, ends at b and rests on
  // the ground.
  AddModel(belt, {BuildingPartDef{"box", {BeltWidth, 0.3f, length}, {0.0f, 0.15f, length * 0.5f}, BeltColour}});
  auto& conveyor = belt.AddComponent<ConveyorBehaviour>();
  conveyor._conveyorType = ConveyorType::Linear;
  conveyor.Length = length;
  // One mesh and one material serve every slat of the belt. The slat's centre at 0.32 with a
  // height of 0.04 puts its underside at 0.3, the top of the band.
  const auto slatMesh = std::make_shared<const engine::Mesh>(std::vector<engine::MeshPart>{
      engine::MeshPart{engine::MeshShape::Box, {BeltWidth * 0.9f, 0.04f, 0.12f}}.At({0.0f, 0.32f, 0.0f}).Tinted(SlatColour)});
  const auto slatMaterial = engine::Material::Make(White);
  // A belt of 2.3 gives 4.6, cut to 4 slats that stand 0.575 apart. One shorter than the spacing
  // would give 0, and the floor keeps a single slat, which also avoids dividing by zero below.
  const int slats = std::max(1, static_cast<int>(length / SlatSpacing));
  for (int i = 0; i < slats; ++i) {
    SceneObject& slat = Child(belt, "Slat");
    // The last slat stands one gap before the end, not on it, so the spacing stays even when slats
    // run off the end and return to the beginning.
    slat.LocalPosition = {0.0f, 0.0f, static_cast<float>(i) * length / static_cast<float>(slats)};
    auto& renderer = slat.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(slatMesh);
    renderer.SharedMaterial = slatMaterial;
    conveyor.Slats.push_back(slat.SelfRef());
  }
}

// A round piece as wide as the belt fills the notch that two straight ends leave where they meet
// at an angle.
void BuildCorner(SceneObject& parent, glm::vec2 at) {
  SceneObject& corner = Child(parent, "BeltCorner");
  corner.LocalPosition = {at.x, 0.0f, at.y};
  AddModel(corner, {BuildingPartDef{"cylinder", {BeltWidth, 0.3f, BeltWidth}, {0.0f, 0.15f, 0.0f}, BeltColour}});
  corner.AddComponent<ConveyorBehaviour>()._conveyorType = ConveyorType::Corner;
}

void BuildBelts(SceneObject& machineObject, const MachineDef& def) {
  const glm::vec2 origin{def.Position.x, def.Position.z};
  for (size_t b = 0; b < def.Belts.size(); ++b) {
    const auto& path = def.Belts[b];
    // A path of three points gives two belts and one corner at the middle point. Writing p + 1 on
    // the left keeps an empty path from wrapping the unsigned size, so paths of no or one point
    // build nothing.
    for (size_t p = 0; p + 1 < path.size(); ++p) {
      if (p > 0) BuildCorner(machineObject, path[p] - origin);
      // Belts hang under the machine, so its position is taken off: for a machine at (10, 4), a
      // point at (12, 4) becomes (2, 0).
      BuildBelt(machineObject, "Belt" + std::to_string(b) + "_" + std::to_string(p), path[p] - origin, path[p + 1] - origin);
    }
  }
}

void BuildDepositSpot(SceneObject& machineObject, MachineBehaviour& machine) {
  const MachineDef& def = machine.Def;
  SceneObject& spot = Child(machineObject, "Input");
  spot.LocalPosition = def.InputSpot - def.Position;
  auto& volume = spot.AddComponent<engine::BoxCollider>();
  // A trigger lets the farmer walk into the volume, where a solid collider would stop them at its
  // edge.
  volume.SetIsTrigger(true);
  volume.SetSize({def.InputVolume.x, 1.0f, def.InputVolume.y});
  spot.AddComponent<DepositZone>().Machine = &machine;
  SceneObject& pad = Child(spot, "Pad");
  AddModel(pad, {BuildingPartDef{"box", {def.InputVolume.x, 0.05f, def.InputVolume.y}, {0.0f, 0.025f, 0.0f}, {0.9f, 0.9f, 0.85f, 1.0f}}});
  // The input's icon lying on the spot.
  SceneObject& iconSign = Child(spot, "Icon");
  // The pad's top is at 0.05, so the icon lies just above it and the two surfaces do not flicker
  // through each other. The turn of -90 degrees lays it flat, facing up.
  iconSign.LocalPosition = {0.0f, 0.06f, 0.0f};
  iconSign.LocalRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
  auto& canvas = iconSign.AddComponent<engine::Canvas>();
  canvas.Mode = engine::CanvasMode::WorldSpace;
  canvas.UnitsPerWorldUnit = 100.0f;
  iconSign.AddComponent<engine::RectTransform>().SizeDelta = {100.0f, 100.0f};
  SceneObject& icon = Child(iconSign, "Image");
  Rect(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {90.0f, 90.0f}, {0.0f, 0.0f});
  // White is only a placeholder: the machine gives the image its input resource's colour when it
  // starts.
  machine.DepositIcon = engine::RefOf(&Fill(icon, White, 45.0f));
}

// Returns the first pile with this ID, or null when the scene has none.
ResourceObjectHolder* FindPile(engine::Scene& scene, const std::string& id) {
  for (ResourceObjectHolder* pile : scene.FindObjectsOfType<ResourceObjectHolder>())
    if (pile->Def.ID == id) return pile;
  return nullptr;
}

} // namespace

void BuildMachines(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  SceneObject& baseArea = SceneAssembly::Need(assembly.BaseArea);
  for (const MachineDef& def : assembly.Content().Machines) {
    SceneObject& machineObject = scene.CreateObject(def.MachineID + "Machine", &baseArea);
    machineObject.LocalPosition = def.Position;
    auto& body = machineObject.AddComponent<engine::BoxCollider>();
    // Unlike the deposit volume, this collider is not made a trigger; it covers the footprint to
    // stand as the machine's body.
    body.SetSize({def.Footprint.x, 2.0f, def.Footprint.y});
    auto& machine = machineObject.AddComponent<MachineBehaviour>(def);
    // Content validation has checked the resources and that the pile exists and holds the output.
    machine.InputResource = assembly.Assets.FindResource(def.InputResource);
    machine.OutputResource = assembly.Assets.FindResource(def.OutputResource);
    machine.OutputResourceHolder = FindPile(scene, def.OutputPile);
    assert(machine.OutputResourceHolder != nullptr && "the piles are built before the machines");
    // The input's unit model is borrowed from a pile that stores the same resource. The search
    // does not stop at the first match, so the last such pile with a template decides. With none
    // the pointer stays null, and a deposit shows only the pulse. The asset table keeps ownership
    // and has to outlive the machine's use of it.
    for (const PileDef& pile : assembly.Content().Storage.Piles)
      if (pile.Resource == def.InputResource)
        if (auto it = assembly.Assets.UnitTemplates.find(pile.ID); it != assembly.Assets.UnitTemplates.end())
          machine.InputUnitTemplate = it->second.get();
    machine._audioSource = engine::RefOf(&machineObject.AddComponent<engine::AudioSource>());
    BuildLevelModels(machineObject, machine);
    BuildSign(machineObject, machine);
    BuildDepositSpot(machineObject, machine);
    BuildBelts(machineObject, def);
  }
}

} // namespace game
