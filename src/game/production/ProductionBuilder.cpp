/*
 * Turns the garden and tree definitions into scene objects with their models, trigger volumes,
 * particles and label boards. BuildProduction makes one parent for each kind, then BuildGarden or
 * BuildTree runs once per definition. Both attach the controlling component first and fill its
 * references as the children are made, and both get their label from BuildBoard, which returns the
 * widgets for the caller to hand over. The code here only wires things up; countdowns, growth and
 * collecting are left to the components.
 */
#include "game/production/ProductionBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Resource.h"
#include "game/core/WidgetKit.h"
#include "game/production/GardenController.h"
#include "game/production/GardenCrop.h"
#include "game/production/ProductionModels.h"
#include "game/production/ResourceTree.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace game {

namespace {

using engine::SceneObject;
using widgets::Centered;
using widgets::Child;
using widgets::Fill;
using widgets::Gold;
using widgets::Label;

const glm::vec4 BoardColor{0.16f, 0.18f, 0.24f, 0.85f};
const glm::vec4 BarBack{0.1f, 0.1f, 0.12f, 0.9f};
const glm::vec4 BarFill{0.45f, 0.85f, 0.35f, 1.0f};

// The label board over a garden or a tree: icon, countdown, progress bar and skip button, tipped
// toward the camera.
struct Board {
  engine::Ref<engine::Text> Timer;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Image> Progress;
  engine::Ref<engine::SceneObject> Skip;
  SceneObject* Root = nullptr;
};

// The canvas is 240 by 120 units at 100 units per world unit, so the board measures 2.4 by 1.2 in
// the world. Widget positions are offsets from its centre: the icon, 44 wide at x = -88, spans
// -110 to -66 and stays inside the edge at -120.
Board BuildBoard(SceneObject& owner, float height) {
  Board board;
  SceneObject& root = Child(owner, "Canvas");
  root.LocalPosition = {0.0f, height, 0.0f};
  root.LocalRotation = glm::angleAxis(glm::radians(-35.0f), glm::vec3(1, 0, 0));
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.Mode = engine::CanvasMode::WorldSpace;
  canvas.UnitsPerWorldUnit = 100.0f;
  root.AddComponent<engine::RectTransform>().SizeDelta = glm::vec2(240.0f, 120.0f);
  Fill(root, BoardColor, 18.0f);
  SceneObject& icon = Child(root, "ResourceImage");
  Centered(icon, {44.0f, 44.0f}, {-88.0f, 22.0f});
  board.Icon = engine::RefOf(&Fill(icon, glm::vec4(1.0f), 22.0f));
  SceneObject& timer = Child(root, "TimerText");
  Centered(timer, {150.0f, 44.0f}, {24.0f, 22.0f});
  board.Timer = engine::RefOf(&Label(timer, "", 34.0f));
  SceneObject& bar = Child(root, "TimerBar");
  Centered(bar, {210.0f, 18.0f}, {0.0f, -16.0f});
  Fill(bar, BarBack, 9.0f);
  SceneObject& progress = Child(bar, "TimerImage");
  progress.AddComponent<engine::RectTransform>().Stretch();
  auto& fill = Fill(progress, BarFill, 9.0f);
  // Horizontal fill lets the owner show progress through the image's fill amount, without resizing
  // the stretched rectangle.
  fill.Fill = engine::FillMethod::Horizontal;
  board.Progress = engine::RefOf(&fill);
  SceneObject& skip = Child(root, "SkipButton");
  Centered(skip, {120.0f, 34.0f}, {0.0f, -48.0f});
  Fill(skip, Gold, 12.0f);
  skip.AddComponent<engine::Button>();
  Label(Child(skip, "Label"), "SKIP", 22.0f);
  // Child(0) is the label made on the line above; a child added to the button before it would be
  // stretched instead.
  skip.Child(0)->AddComponent<engine::RectTransform>().Stretch();
  // The button starts hidden, so whoever receives board.Skip has to activate it before it can be
  // pressed.
  skip.SetActive(false);
  board.Skip = skip.SelfRef();
  board.Root = &root;
  return board;
}

// Adds a short puff to the object and leaves it idle: with PlayOnEnable off, nothing is emitted
// just because the object appears, and the owner must start it through the returned system.
engine::ParticleSystem& Burst(SceneObject& object, glm::vec4 colour, int count, float speed) {
  auto& burst = object.AddComponent<engine::ParticleSystem>();
  burst.Count = count;
  burst.Lifetime = 0.6f;
  burst.Speed = speed;
  burst.Size = 0.2f;
  burst.Color = colour;
  burst.Drag = 2.0f;
  burst.Gravity = {0.0f, -3.0f, 0.0f};
  burst.PlayOnEnable = false;
  return burst;
}

void BuildGarden(SceneAssembly& assembly, SceneObject& parent, const GardenDef& def) {
  engine::Scene& scene = assembly.Scene;
  SceneObject& object = scene.CreateObject(def.GardenID + "Garden", &parent);
  object.LocalPosition = def.Position;
  object.Tag = "Garden";
  auto& garden = object.AddComponent<GardenController>(def);
  const Resource* resource = assembly.Assets.FindResource(def.Resource);
  garden.GardenResource = resource;

  // The bed is sized from the farthest crop on each axis, mirrored about the garden's origin, plus
  // 1.2. Crops reaching 1.5 in x and 1 in z give 3 + 1.2 = 4.2 by 2 + 1.2 = 3.2. The margin of 0.6
  // per side exceeds the crop radius of 0.45, so the crop volumes stay within the zone's outline.
  // A layout lying to one side still gets a symmetric bed, and no crops give 1.2 by 1.2.
  glm::vec2 extent(0.0f);
  for (const GardenCropDef& crop : def.Crops)
    extent = glm::max(extent, glm::vec2(std::fabs(crop.Offset.x), std::fabs(crop.Offset.z)));
  extent = extent * 2.0f + glm::vec2(1.2f);
  auto& bed = object.AddComponent<engine::MeshRenderer>();
  bed.SetMesh(ProductionModels::Bed(extent));
  // The farmer's garden zone: the whole bed.
  auto& zone = object.AddComponent<engine::BoxCollider>();
  // extent.y holds the depth along z, hence its place as the third component.
  zone.SetSize({extent.x, 1.0f, extent.y});
  zone.SetIsTrigger(true);

  // Made once per garden and shared by its crops, because each call to Produce builds a new mesh.
  // An unknown resource falls back to white.
  const std::shared_ptr<const engine::Mesh> produce =
      ProductionModels::Produce(resource ? resource->IconColor : glm::vec4(1.0f));
  for (const GardenCropDef& cropDef : def.Crops) {
    SceneObject& cropObject = scene.CreateObject(cropDef.CropID, &object);
    cropObject.LocalPosition = cropDef.Offset + glm::vec3(0.0f, 0.25f, 0.0f);
    cropObject.AddComponent<engine::Animator>();
    auto& volume = cropObject.AddComponent<engine::CircleCollider>();
    volume.SetRadius(0.45f);
    volume.SetIsTrigger(true);
    auto& crop = cropObject.AddComponent<GardenCrop>(cropDef.CropID, cropDef.Produce);
    // Plant and stubble are separate children so that either can be shown alone; a new crop starts
    // with the plant visible and the stubble hidden.
    SceneObject& plant = Child(cropObject, "Plant");
    plant.AddComponent<engine::MeshRenderer>().SetMesh(ProductionModels::Plant(def.Look));
    crop.Plant = plant.SelfRef();
    SceneObject& stubble = Child(cropObject, "Stubble");
    stubble.AddComponent<engine::MeshRenderer>().SetMesh(ProductionModels::Stubble(def.Look));
    stubble.SetActive(false);
    crop.Stubble = stubble.SelfRef();
    crop.CollectParticle = engine::RefOf(&Burst(cropObject, glm::vec4(0.45f, 0.75f, 0.3f, 1.0f), 10, 2.0f));
    crop.ProduceModel = produce;
    // The garden keeps plain pointers in content order. The crops hang under the garden's own
    // object, so they must not be removed on their own while the list is in use.
    garden.Crops.push_back(&crop);
  }

  Board board = BuildBoard(object, 2.4f);
  garden.TimerText = board.Timer;
  garden.ResourceImage = board.Icon;
  garden.TimerImage = board.Progress;
  garden.SkipButton = board.Skip;
  // The handler holds a plain reference to the garden, which therefore has to live as long as the
  // button; both belong to the same object tree.
  board.Skip.Get()->GetComponent<engine::Button>()->onClick.Subscribe([&garden] { garden.SkipRWBtn(); }).Release();
}

void BuildTree(SceneAssembly& assembly, SceneObject& parent, const TreeDef& def) {
  engine::Scene& scene = assembly.Scene;
  SceneObject& object = scene.CreateObject(def.TreeID, &parent);
  object.LocalPosition = def.Position;
  auto& tree = object.AddComponent<ResourceTree>(def);
  tree.TreeResource = assembly.Assets.FindResource(def.Resource);
  // Set before the loop below, which gives this same mesh to every hanging fruit.
  tree.FruitModel = ProductionModels::Fruit();
  object.AddComponent<engine::MeshRenderer>().SetMesh(ProductionModels::Tree());
  auto& shade = object.AddComponent<engine::CircleCollider>();
  shade.SetRadius(1.8f);
  shade.SetIsTrigger(true);
  // The trunk has its own child because its collider is solid, while the wider one on the tree
  // object is a trigger: the farmer is stopped at 0.3 but noticed from 1.8.
  SceneObject& trunk = Child(object, "Trunk");
  trunk.AddComponent<engine::CircleCollider>().SetRadius(0.3f);
  for (size_t i = 0; i < def.Fruits.size(); ++i) {
    SceneObject& fruit = Child(object, "Fruit" + std::to_string(i));
    fruit.LocalPosition = def.Fruits[i];
    fruit.AddComponent<engine::MeshRenderer>().SetMesh(tree.FruitModel);
    // Pushed in the order of def.Fruits, so an index means the same fruit in both lists.
    tree.Fruits.push_back(fruit.SelfRef());
  }
  tree.TreeParticle = engine::RefOf(&Burst(object, glm::vec4(0.3f, 0.62f, 0.27f, 1.0f), 16, 3.0f));

  Board board = BuildBoard(object, 4.9f);
  tree.TimerText = board.Timer;
  tree.ResourceImage = board.Icon;
  tree.TimerImage = board.Progress;
  tree.SkipButton = board.Skip;
  // The count and the collecting bar exist only for trees, so they are added to the finished board
  // through its root.
  SceneObject& count = Child(*board.Root, "ResourceText");
  Centered(count, {60.0f, 30.0f}, {-88.0f, -8.0f});
  tree.ResourceText = engine::RefOf(&Label(count, "", 22.0f));
  SceneObject& stand = Child(*board.Root, "CollectFill");
  Centered(stand, {210.0f, 8.0f}, {0.0f, -30.0f});
  auto& standFill = Fill(stand, Gold, 4.0f);
  standFill.Fill = engine::FillMethod::Horizontal;
  tree.CollectFill = engine::RefOf(&standFill);
  board.Skip.Get()->GetComponent<engine::Button>()->onClick.Subscribe([&tree] { tree.SkipRWBtn(); }).Release();
}

} // namespace

void BuildProduction(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  SceneObject& baseArea = SceneAssembly::Need(assembly.BaseArea);
  const ProductionContent& content = assembly.Content().Production;
  SceneObject& gardens = scene.CreateObject("Gardens", &baseArea);
  for (const GardenDef& def : content.Gardens) BuildGarden(assembly, gardens, def);
  SceneObject& trees = scene.CreateObject("Trees", &baseArea);
  for (const TreeDef& def : content.Trees) BuildTree(assembly, trees, def);
}

} // namespace game
