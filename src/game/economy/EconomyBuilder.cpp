/*
 * Builds the economy side of a scene in code: the wallet, the stats, the upgrade rows, the storage
 * piles with their signs, and the sell panel with its spot. Each builder takes the shared
 * SceneAssembly, creates objects, adds components and copies content definitions, resource
 * pointers or refs to the new widgets into those components, which do the work at run time. The
 * canvas has to be in the assembly before the upgrades page and the sell panel are built, and the
 * base area before the piles and the sell spot. Button handlers hold a ref to their component and
 * look it up at each press, so a press after the component is gone does nothing.
 */
#include "game/economy/EconomyBuilder.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectPool.h"
#include "game/core/PartsMesh.h"
#include "game/core/WidgetKit.h"
#include "game/economy/IncrementalElement.h"
#include "game/economy/IncrementalPage.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourceObject.h"
#include "game/economy/ResourceObjectHolder.h"
#include "game/economy/SellElement.h"
#include "game/economy/SellPanel.h"
#include "game/economy/SellSpot.h"
#include "game/economy/StatManager.h"

#include <glm/gtc/quaternion.hpp>

#include <cassert>

namespace game {

using engine::SceneObject;
using widgets::Child;
using widgets::Fill;
using widgets::Label;
using widgets::Rect;
using widgets::White;

namespace {

const glm::vec4 PanelColor{0.13f, 0.16f, 0.22f, 0.88f};
const glm::vec4 Paper{0.96f, 0.94f, 0.88f, 1.0f};
// Ink and Green here are this file's own shades; widgets has others under the same names, which
// are deliberately not pulled in by the using lines. CardTitle still draws with the widgets Ink.
const glm::vec4 Ink{0.2f, 0.2f, 0.25f, 1.0f};
const glm::vec4 Green{0.3f, 0.7f, 0.35f, 1.0f};
// Copies of a unit kept ready per pile: enough for the units in flight at the fastest pick-up.
constexpr int UnitPoolSize = 8;

// One mesh and one material per resource, shared by all its units, so they can be drawn together.
const engine::Template& UnitTemplate(GameAssets& assets, const PileDef& def) {
  // A reference into the map, so the assignment below fills the cache itself. The key is the
  // pile's ID, so a second call for the same pile returns the template already made, mesh and
  // material included.
  auto& slot = assets.UnitTemplates[def.ID];
  if (slot) return *slot;
  auto mesh = MeshFromParts(def.UnitParts);
  auto material = engine::Material::Make(glm::vec4(1.0f));
  const float posY = def.UnitPosY;
  // The factory copies the mesh, the material and the height, so it does not depend on def or on
  // this call's locals when units are created later. The template sits behind a unique_ptr, so its
  // address holds while other entries are added; the pool and the pile both keep that address.
  slot = std::make_unique<engine::Template>(engine::Template{def.Resource + "Unit", [mesh, material, posY](SceneObject& root) {
                                                               auto& renderer = root.AddComponent<engine::MeshRenderer>();
                                                               renderer.SetMesh(mesh);
                                                               renderer.SharedMaterial = material;
                                                               root.AddComponent<ResourceObject>().posY = posY;
                                                             }});
  return *slot;
}

// The pile's sign: the count or "FULL" above it, and the gem fill button shown while it is empty.
void BuildPileSign(SceneObject& pileObject, ResourceObjectHolder& pile) {
  SceneObject& sign = Child(pileObject, "Sign");
  // Just past the pile's edge on the +z side: VolumeSize.y is the depth along z, so a depth of 2
  // puts the sign at z = 1.4. The tilt below leans its top edge back towards the pile.
  sign.LocalPosition = {0.0f, 1.6f, pile.Def.VolumeSize.y * 0.5f + 0.4f};
  sign.LocalRotation = glm::angleAxis(glm::radians(-35.0f), glm::vec3(1, 0, 0));
  auto& canvas = sign.AddComponent<engine::Canvas>();
  canvas.Mode = engine::CanvasMode::WorldSpace;
  // At 100 units to a world unit, the 260 by 150 sign measures 2.6 by 1.5 in the world. The count
  // takes the top 60 units and the button the bottom 84, which leaves 6 between them.
  canvas.UnitsPerWorldUnit = 100.0f;
  sign.AddComponent<engine::RectTransform>().SizeDelta = {260.0f, 150.0f};

  SceneObject& count = Child(sign, "Count");
  Rect(count, {0.5f, 1.0f}, {0.5f, 1.0f}, {260.0f, 60.0f}, {0.0f, 0.0f});
  pile.ResourceLimitText = engine::RefOf(&Label(count, "", 52.0f));

  SceneObject& frame = Child(sign, "FillButton");
  Rect(frame, {0.5f, 0.0f}, {0.5f, 0.0f}, {240.0f, 84.0f}, {0.0f, 0.0f});
  Fill(frame, Green, 24.0f);
  auto& button = frame.AddComponent<engine::Button>();
  engine::Ref<ResourceObjectHolder> target = engine::RefOf(&pile);
  // The handler captures the ref, not the pile, because the button and the pile component have
  // separate lifetimes. Nothing here keeps the subscription's handle, so Release lets go of it;
  // the other buttons in this file do the same.
  button.onClick.Subscribe([target] {
    if (auto* p = target.Get()) p->FillStorageComplete();
  }).Release();
  SceneObject& icon = Child(frame, "Icon");
  Rect(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {44.0f, 44.0f}, {12.0f, 0.0f});
  auto& iconImage = Fill(icon, White, 22.0f);
  // The icon lies on top of the button and would otherwise take the presses that land on it. The
  // labels need no such line, since Label switches it off itself.
  iconImage.RaycastTarget = false;
  SceneObject& units = Child(frame, "Units");
  Rect(units, {0.0f, 0.5f}, {0.0f, 0.5f}, {80.0f, 44.0f}, {60.0f, 0.0f});
  SceneObject& cost = Child(frame, "Cost");
  Rect(cost, {1.0f, 0.5f}, {1.0f, 0.5f}, {96.0f, 44.0f}, {-12.0f, 0.0f});
  pile.FillRWButton = frame.SelfRef();
  pile.FillRWBtn = engine::RefOf(&button);
  pile.FillRWIcon = engine::RefOf(&iconImage);
  pile.FillRWText = engine::RefOf(&Label(units, "", 34.0f, White, engine::TextAlign::Left));
  pile.FillCostText = engine::RefOf(&Label(cost, "", 34.0f, White, engine::TextAlign::Right));
}

// The template is a function-local static, made on the first call and alive until the program
// ends, so the sell panel can keep a plain pointer to it. The factory captures nothing and wires
// each new row's widgets into that row's own SellElement.
const engine::Template& SellRow() {
  static const engine::Template row{"SellRow", [](SceneObject& root) {
                                      Rect(root, {0.5f, 1.0f}, {0.5f, 1.0f}, {440.0f, 64.0f}, {0.0f, 0.0f});
                                      Fill(root, White, 14.0f).color = {1.0f, 1.0f, 1.0f, 0.6f};
                                      auto& element = root.AddComponent<SellElement>();
                                      SceneObject& icon = Child(root, "Icon");
                                      Rect(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {44.0f, 44.0f}, {10.0f, 0.0f});
                                      element._resourceImage = engine::RefOf(&Fill(icon, White, 22.0f));
                                      SceneObject& name = Child(root, "Name");
                                      Rect(name, {0.0f, 1.0f}, {0.0f, 1.0f}, {370.0f, 30.0f}, {64.0f, -2.0f});
                                      element._resourceName = engine::RefOf(&Label(name, "", 22.0f, White, engine::TextAlign::Left));
                                      // Replaces the white passed to Label just above, which would
                                      // be hard to read on the pale row.
                                      element._resourceName->color = Ink;
                                      SceneObject& sliderObject = Child(root, "Slider");
                                      Rect(sliderObject, {0.0f, 0.0f}, {0.0f, 0.0f}, {360.0f, 22.0f}, {64.0f, 6.0f});
                                      Fill(sliderObject, {0.8f, 0.78f, 0.72f, 1.0f}, 11.0f);
                                      auto& slider = sliderObject.AddComponent<engine::Slider>();
                                      SceneObject& fill = Child(sliderObject, "Fill");
                                      // The slider moves its right edge; it spans the track's height.
                                      auto& fillRect = Rect(fill, {0.0f, 0.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
                                      // Rect sets both anchors to the same point. Raising the
                                      // upper one to the top of the track while the size delta
                                      // stays 0 makes the fill as tall as the track, 22 units, and
                                      // 0 wide until the slider moves it.
                                      fillRect.AnchorMax = {0.0f, 1.0f};
                                      // Fill and handle both ignore presses, so a press on either
                                      // goes through to the track image, which is on the object
                                      // that carries the Slider.
                                      Fill(fill, Green, 11.0f).RaycastTarget = false;
                                      SceneObject& handle = Child(sliderObject, "Handle");
                                      auto& handleRect = Rect(handle, {0.0f, 0.5f}, {0.5f, 0.5f}, {30.0f, 30.0f}, {0.0f, 0.0f});
                                      Fill(handle, White, 15.0f).RaycastTarget = false;
                                      slider.FillRect = engine::RefOf(&fillRect);
                                      slider.HandleRect = engine::RefOf(&handleRect);
                                      element._resourceSlider = engine::RefOf(&slider);
                                    }};
  return row;
}

// The pivot is the middle of the bottom edge, so position gives where that edge sits relative to
// the anchor. Pass a label ref when the caption will change later, or null when it is fixed, as
// for CLOSE.
engine::Button& PanelButton(SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position, glm::vec4 colour,
                            engine::Ref<engine::Text>* label, std::string text) {
  SceneObject& object = Child(parent, std::move(name));
  Rect(object, anchor, {0.5f, 0.0f}, {180.0f, 64.0f}, position);
  Fill(object, colour, 30.0f);
  SceneObject& labelObject = Child(object, "Label");
  labelObject.AddComponent<engine::RectTransform>().Stretch();
  auto& textLabel = Label(labelObject, std::move(text), 28.0f);
  if (label) *label = engine::RefOf(&textLabel);
  return object.AddComponent<engine::Button>();
}

} // namespace

// The wallet receives plain pointers to resources that the assets go on owning, so the assets have
// to outlive it. FieldCrops follows the order of the farms in the content, one entry per farm, so
// two farms with the same crop give two equal entries.
void BuildWallet(SceneAssembly& assembly) {
  auto& wallet = assembly.Scene.CreateObject("ResourceManager").AddComponent<ResourceManager>();
  for (const auto& r : assembly.Assets.Resources) wallet.Resources.push_back(r.get());
  // Content validation has checked that every crop names a resource.
  for (const FarmDef& farm : assembly.Content().Farms) wallet.FieldCrops.push_back(assembly.Assets.FindResource(farm.CropResource));
  // Published last, once both lists are filled, so a later build step that takes the wallet from
  // the assembly finds it complete.
  assembly.Wallet = &wallet;
}

void BuildStats(SceneAssembly& assembly) {
  auto& stats = assembly.Scene.CreateObject("StatManager").AddComponent<StatManager>();
  // Content supplies the identity and the name; no starting value is set here.
  for (const StatDef& def : assembly.Content().Stats) stats.Stats.push_back({def.StatEnum, def.StatName});
}

void BuildUpgradesPage(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  SceneObject& canvas = SceneAssembly::Need(assembly.Canvas);
  // The manager stays active so it hears the wallet while its page is closed: its badge sits on
  // the page's footer button.
  auto& page = scene.CreateObject("IncrementalPage").AddComponent<IncrementalPage>();
  // Looked up by path, so the footer has to be built before this and keep these names. If it is
  // not found, the badge goes on the canvas itself and the build carries on.
  SceneObject* footerButton = scene.FindPath("Canvas/Footer/Page1Button");
  SceneObject& badge = assembly.Hidden("CanBuyIndicator", footerButton ? footerButton : &canvas);
  // The badge's centre is 18 left of and 10 below the button's top right corner. With a size of
  // 26, it sticks out 3 units above the button and ends 5 short of its right edge.
  Rect(badge, {1.0f, 1.0f}, {0.5f, 0.5f}, {26.0f, 26.0f}, {-18.0f, -10.0f});
  Fill(badge, {0.9f, 0.2f, 0.2f, 1.0f}, 13.0f).RaycastTarget = false;
  page.CanBuyIndicator = badge.SelfRef();

  SceneObject* rows = scene.FindPath("Canvas/UpgradesPage/Rows");
  for (const IncrementalDef& def : assembly.Content().Incrementals) {
    // Rows are added in content order and all get the same position, so spacing them out is left
    // to the parent. Without the Rows object they land on the canvas.
    SceneObject& row = Child(rows ? *rows : canvas, std::string(Name(def.StatEnum)));
    Rect(row, {0.5f, 1.0f}, {0.5f, 1.0f}, {500.0f, 120.0f}, {0.0f, 0.0f});
    Fill(row, Paper, 24.0f);
    auto& element = row.AddComponent<IncrementalElement>(def);
    // The link goes both ways: the element points at its page here, and the page lists the element
    // at the end of the loop, once its widgets are wired.
    element.Page = &page;
    // Captures this iteration's row by reference, so it must not outlive the loop body. Positions
    // run from the row's top left corner with y negative going down: the name covers 10 to 46, the
    // level 46 to 72 and the description 76 to 108 of the row's 120.
    auto label = [&](const char* name, glm::vec2 position, glm::vec2 size, float fontSize) {
      SceneObject& object = Child(row, name);
      Rect(object, {0.0f, 1.0f}, {0.0f, 1.0f}, size, position);
      return engine::RefOf(&Label(object, "", fontSize, Ink, engine::TextAlign::Left));
    };
    element.nameText = label("Name", {18.0f, -10.0f}, {300.0f, 36.0f}, 28.0f);
    element.levelText = label("Level", {18.0f, -46.0f}, {300.0f, 26.0f}, 20.0f);
    element.descriptionText = label("Description", {18.0f, -76.0f}, {310.0f, 32.0f}, 20.0f);

    SceneObject& button = Child(row, "UpgradeButton");
    Rect(button, {1.0f, 0.5f}, {1.0f, 0.5f}, {150.0f, 84.0f}, {-14.0f, 0.0f});
    Fill(button, Green, 28.0f);
    engine::Ref<IncrementalElement> target = engine::RefOf(&element);
    button.AddComponent<engine::Button>()
        .onClick
        .Subscribe([target] {
          if (auto* e = target.Get()) e->Upgrade();
        })
        .Release();
    SceneObject& coin = Child(button, "Icon");
    Rect(coin, {0.0f, 0.5f}, {0.0f, 0.5f}, {38.0f, 38.0f}, {12.0f, 0.0f});
    Fill(coin, White, 0.0f, "icon:Coin").RaycastTarget = false;
    SceneObject& cost = Child(button, "Cost");
    Rect(cost, {1.0f, 0.5f}, {1.0f, 0.5f}, {94.0f, 44.0f}, {-10.0f, 0.0f});
    element.costText = engine::RefOf(&Label(cost, "", 28.0f, White, engine::TextAlign::Right));
    element.upgradeButton = button.SelfRef();

    // Same anchor, size and offset as UpgradeButton, so the two cover exactly the same place.
    // Change one rectangle and the other has to follow.
    SceneObject& max = assembly.Hidden("Max", &row);
    Rect(max, {1.0f, 0.5f}, {1.0f, 0.5f}, {150.0f, 84.0f}, {-14.0f, 0.0f});
    Fill(max, PanelColor, 28.0f);
    SceneObject& maxLabel = Child(max, "Label");
    maxLabel.AddComponent<engine::RectTransform>().Stretch();
    Label(maxLabel, "MAX", 30.0f);
    element.maxText = max.SelfRef();
    page.elements.push_back(&element);
  }
}

void BuildPiles(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  SceneObject& baseArea = SceneAssembly::Need(assembly.BaseArea);
  auto* pool = scene.FindObjectOfType<ObjectPool>();
  assert(pool != nullptr && "the core managers are built before the piles");
  for (const PileDef& def : assembly.Content().Storage.Piles) {
    SceneObject& pileObject = scene.CreateObject(def.ID, &baseArea);
    pileObject.LocalPosition = def.Position;
    // Content validation has checked that every pile names a resource.
    const engine::Template& unit = UnitTemplate(assembly.Assets, def);
    // Registers the template by address, with one entry per pile: three piles ask for 24 copies.
    // The pile is given the same address below, so both refer to the same template.
    pool->objectsToPool.push_back({&unit, UnitPoolSize});
    auto& collider = pileObject.AddComponent<engine::BoxCollider>();
    collider.SetIsTrigger(true);
    // VolumeSize is a footprint on the ground, its y being the depth along z: 3 by 2 becomes a box
    // of 3 by 1 by 2. As a trigger it detects what enters without blocking it.
    collider.SetSize({def.VolumeSize.x, 1.0f, def.VolumeSize.y});
    auto& pile = pileObject.AddComponent<ResourceObjectHolder>(def);
    pile.Resource = assembly.Assets.FindResource(def.Resource);
    pile.UnitTemplate = &unit;
    // Runs after the pile component exists, because the sign takes its place from the pile's
    // definition and stores its widget refs in the pile.
    BuildPileSign(pileObject, pile);
  }
}

void BuildSellPanel(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  SceneObject& canvas = SceneAssembly::Need(assembly.Canvas);
  SceneObject& panelObject = Child(canvas, "SellPanel");
  panelObject.AddComponent<engine::RectTransform>().Stretch();
  Fill(panelObject, {0.0f, 0.0f, 0.0f, 0.55f});
  SceneObject& content = Child(panelObject, "Content");
  Rect(content, {0.5f, 0.5f}, {0.5f, 0.5f}, {480.0f, 760.0f}, {0.0f, 0.0f});
  Fill(content, Paper, 24.0f);
  widgets::CardTitle(content, "SELL", 34.0f, {440.0f, 50.0f}, 14.0f);
  SceneObject& rows = Child(content, "Rows");
  // The list starts 70 below the card's top and ends 130 above its bottom, clear of the sell
  // buttons, which reach up to 124. At 64 a row with a spacing of 4, eight rows need 540 of the
  // 560 units; a ninth would run over.
  Rect(rows, {0.5f, 1.0f}, {0.5f, 1.0f}, {440.0f, 560.0f}, {0.0f, -70.0f});
  auto& layout = rows.AddComponent<engine::VerticalLayoutGroup>();
  layout.Spacing = 4.0f;
  layout.ChildAlignment = engine::LayoutAlignment::UpperCenter;

  // The panel object stays active so its rows can be rebuilt while it is hidden; its content is
  // what shows.
  SceneObject& holder = scene.CreateObject("SellManager");
  auto& panel = holder.AddComponent<SellPanel>();
  // Rows can follow this order, which is the order of Sellable in the content.
  for (const std::string& id : assembly.Content().Storage.Sellable) panel.Resources.push_back(assembly.Assets.FindResource(id));
  panel._sellElementParent = rows.SelfRef();
  panel.RowTemplate = &SellRow();
  panel.Panel = panelObject.SelfRef();
  engine::Ref<SellPanel> target = engine::RefOf(&panel);
  // Anchors at 0.3 and 0.7 of the 480 wide card put the two button centres at 144 and 336. At 180
  // wide each, they leave a gap of 12 between them.
  auto& sell = PanelButton(content, "SellButton", {0.3f, 0.0f}, {0.0f, 60.0f}, Green, &panel.SellButtonText, "0");
  sell.onClick.Subscribe([target] {
    if (auto* p = target.Get()) p->SellResources();
  }).Release();
  auto& sellAll = PanelButton(content, "SellAllButton", {0.7f, 0.0f}, {0.0f, 60.0f}, {0.95f, 0.6f, 0.2f, 1.0f},
                              &panel.SellAllButtonText, "0");
  sellAll.onClick.Subscribe([target] {
    if (auto* p = target.Get()) p->SellAllResources();
  }).Release();
  panel.SellButton = engine::RefOf(&sell);
  panel.SellAllButton = engine::RefOf(&sellAll);
  auto& close = PanelButton(content, "CloseButton", {0.5f, 0.0f}, {0.0f, 4.0f}, PanelColor, nullptr, "CLOSE");
  // Shrinks the button from the shared 180 by 64. Its bottom edge is 4 above the card's, so its
  // top is now at 52, under the sell buttons that start at 60; at 64 high it would reach 68 and
  // overlap them.
  close.Object().GetComponent<engine::RectTransform>()->SizeDelta = {140.0f, 48.0f};
  close.onClick.Subscribe([target] {
    if (auto* p = target.Get()) p->HideSellPanel();
  }).Release();
  // Hides the backdrop and the card after everything is wired. SellPanel itself sits on the
  // separate SellManager object, so switching this one off leaves it active.
  panelObject.SetActive(false);

  const PileContent& storage = assembly.Content().Storage;
  SceneObject& spot = scene.CreateObject("SellSpot", &SceneAssembly::Need(assembly.BaseArea));
  // Relative to the base area, as the pile positions are, so moving the area carries the spot and
  // the piles along together.
  spot.LocalPosition = storage.SellSpotPosition;
  auto& volume = spot.AddComponent<engine::BoxCollider>();
  volume.SetIsTrigger(true);
  volume.SetSize({storage.SellSpotVolume.x, 1.0f, storage.SellSpotVolume.y});
  spot.AddComponent<SellSpot>();
}

} // namespace game
