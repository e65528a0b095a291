/*
 * Builds the garage page with its two shops, and the harvester stand in the base. BuildGarage
 * makes the tabs first, then a hidden studio, then each shop: a common frame of widgets, a
 * showroom stand in the studio and one card per vehicle. The stands and card bodies stay in the
 * studio and reach the page as pictures, joined to their images by a shared texture name.
 * Managers, holders and cards all number the vehicles by their place in the content lists, so
 * these loops must keep that order.
 */
#include "game/shops/ShopBuilder.h"

#include "engine/log/Log.h"
#include "engine/render/Picture.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/WidgetKit.h"
#include "game/field/CarModel.h"
#include "game/field/GrassCutter.h"
#include "game/field/HarvesterMath.h"
#include "game/field/HarvesterModels.h"
#include "game/field/WagonModel.h"
#include "game/shops/CarHolder.h"
#include "game/shops/CarShopManager.h"
#include "game/shops/FingerTurn.h"
#include "game/shops/ShopElement.h"
#include "game/shops/ShopSwitch.h"
#include "game/shops/WagonHolder.h"
#include "game/shops/WagonShopManager.h"

#include <cassert>
#include <string>

namespace game {

namespace {

using engine::SceneObject;
using namespace widgets;

// The page from the top, canvas units: under its header (which ends at 180) the tabs, then the
// showroom, the description, the buttons and the card row, clear of the footer (from 844).
constexpr float TabsTop = 190.0f;
// The tabs are 56 high and end at 190 + 56 = 246, which leaves a gap of 8 above the showroom. The
// showroom ends at 464, again 8 above the description.
constexpr float ShowroomTop = 254.0f;
constexpr glm::vec2 ShowroomSize{500.0f, 210.0f};
constexpr float DescriptionTop = 472.0f;
constexpr float RowHeight = 32.0f;
constexpr float RowGap = 6.0f;
// The tallest description, with three rows, is 124 high and ends at 472 + 124 = 596, so the
// buttons start 10 below it. A fourth row would add 38 and run under them.
constexpr float ButtonsTop = 606.0f;
constexpr glm::vec2 ButtonSize{300.0f, 62.0f};
constexpr float CardsTop = 676.0f;
// Four cards and the row's padding fill its view exactly, so the scroll target of a card puts the
// one before it at the left edge.
constexpr glm::vec2 CardSize{120.0f, 140.0f};
constexpr float CardGap = 10.0f;
constexpr float CardPadding = 4.0f;
// Width 4 × 120 + 3 × 10 + 2 × 4 = 518, height 140 + 8 = 148. The view therefore ends at 676 + 148
// = 824.
constexpr glm::vec2 CardsSize{4.0f * CardSize.x + 3.0f * CardGap + 2.0f * CardPadding, CardSize.y + 2.0f * CardPadding};
// The bar starts at 828 and is 8 high, so it ends at 836, 8 short of the footer.
constexpr float ScrollBarTop = CardsTop + CardsSize.y + 4.0f;

// 224 by 168 has the same 4 to 3 shape as the 104 by 78 image on the card, so the picture is not
// stretched.
constexpr glm::ivec2 CardPictureSize{224, 168};
constexpr glm::ivec2 ShowroomPictureSize{640, 280};
// A three-quarter view of a body facing +z, from its front right and above; the showroom's
// stand is turned round (a half turn), so its lens stands on the other side.
constexpr glm::vec3 CardView{1.0f, 0.75f, 1.3f};
constexpr glm::vec3 ShowroomView{-1.0f, 0.65f, -1.4f};

const glm::vec4 StudioColour{0.9f, 0.95f, 0.98f, 1.0f};
const glm::vec4 PaperColour{0.99f, 0.97f, 0.92f, 1.0f};
const glm::vec4 TrayColour{0.0f, 0.0f, 0.0f, 0.12f};
const glm::vec4 BadgeColour{0.13f, 0.16f, 0.22f, 0.85f};
const glm::vec4 Faint{0.2f, 0.17f, 0.14f, 0.55f};

// Placed by its top edge, `top` below the page's, centred across it.
engine::RectTransform& FromTop(SceneObject& object, glm::vec2 size, float top, float x = 0.0f) {
  // Anchor and pivot are both the top centre and y grows upward, hence the minus sign: a top of
  // 254 becomes a y of -254.
  return Rect(object, {0.5f, 1.0f}, {0.5f, 1.0f}, size, {x, -top});
}

// A price: the coin and the amount side by side, centred together, so the amount alone (a free
// item hides the coin) stands in the middle.
struct PriceTag {
  SceneObject* Coin = nullptr;
  engine::Text* Amount = nullptr;
};
// The layout group sets the positions, so the zero offsets given to the coin and the amount are
// only placeholders. The sizes do count: on a card 24 + 6 + 70 = 100 fits the holder's 104, and on
// the buy button 40 + 6 + 150 = 196 fits its 300.
PriceTag BuildPriceTag(SceneObject& holder, float coinSize, glm::vec2 amountSize, float fontSize, glm::vec4 colour) {
  auto& layout = holder.AddComponent<engine::HorizontalLayoutGroup>();
  layout.Spacing = 6.0f;
  layout.ChildAlignment = engine::LayoutAlignment::MiddleCenter;
  PriceTag tag;
  tag.Coin = &Child(holder, "Coin");
  Rect(*tag.Coin, {0.0f, 1.0f}, {0.0f, 1.0f}, glm::vec2(coinSize), {0.0f, 0.0f});
  // The coin takes no press, so a tap on it still counts for the button or card around it.
  Fill(*tag.Coin, White, 0.0f, "icon:Coin").RaycastTarget = false;
  SceneObject& amount = Child(holder, "Text");
  Rect(amount, {0.0f, 1.0f}, {0.0f, 1.0f}, amountSize, {0.0f, 0.0f});
  tag.Amount = &Label(amount, "", fontSize, colour);
  return tag;
}

// What both shops are made of; each fills in its own description and cards.
struct ShopFrame {
  // These pointers refer to objects that belong to the scene. The frame itself lives only while a
  // shop is being built, and the shop copies out of it what it needs to keep.
  SceneObject* Shop = nullptr;
  engine::Text* Name = nullptr;
  engine::Picture* View = nullptr;
  FingerTurn* Turn = nullptr;
  SceneObject* Description = nullptr;
  ShopButtons Buttons;
  engine::Button* Buy = nullptr;
  engine::Button* Use = nullptr;
  SceneObject* Row = nullptr;
  engine::ScrollBar* Bar = nullptr;
};

// The number of rows sets only the height of the description panel. The caller must then add that
// many rows itself; everything below the panel stays at its fixed place whatever the number.
ShopFrame BuildShopFrame(SceneObject& page, const char* name, const char* pictureName, int rows) {
  ShopFrame frame;
  SceneObject& shop = Child(page, name);
  Stretch(shop);
  frame.Shop = &shop;

  // The finger turns the stand anywhere over the showroom; the picture and the texts take no press.
  SceneObject& showroom = Child(shop, "Showroom");
  FromTop(showroom, ShowroomSize, ShowroomTop);
  Fill(showroom, StudioColour, 24.0f);
  frame.Turn = &showroom.AddComponent<FingerTurn>();
  SceneObject& model = Child(showroom, "Model");
  Stretch(model);
  Fill(model, White, 0.0f, pictureName).RaycastTarget = false;
  frame.View = &model.AddComponent<engine::Picture>();
  // The same name goes to the image above and to the picture here, which is how the image comes to
  // show what the picture draws. The two shops need different names, or they would share one
  // texture.
  frame.View->Texture = pictureName;
  frame.View->Size = ShowroomPictureSize;
  frame.View->ViewDirection = ShowroomView;
  frame.View->Zoom = 1.15f;
  // Alpha zero lets the rounded panel show through round the body. The panel's colour is kept in
  // the clear pixels so that blended edges do not pick up a dark rim.
  frame.View->Background = {StudioColour.r, StudioColour.g, StudioColour.b, 0.0f};
  SceneObject& nameObject = Child(showroom, "Name");
  Rect(nameObject, {0.0f, 1.0f}, {0.0f, 1.0f}, {300.0f, 40.0f}, {18.0f, -10.0f});
  frame.Name = &Label(nameObject, "", 32.0f, Ink, engine::TextAlign::Left);
  SceneObject& hint = Child(showroom, "Hint");
  Rect(hint, {1.0f, 0.0f}, {1.0f, 0.0f}, {220.0f, 26.0f}, {-14.0f, 8.0f});
  Label(hint, "DRAG TO TURN", 18.0f, Faint, engine::TextAlign::Right);

  SceneObject& description = Child(shop, "Description");
  // Each row takes 32 with 6 between rows, plus 8 above and below: three rows give 96 + 12 + 16 =
  // 124, a single row gives 48.
  FromTop(description, {500.0f, rows * RowHeight + (rows - 1) * RowGap + 16.0f}, DescriptionTop);
  Fill(description, PaperColour, 18.0f);
  frame.Description = &description;

  SceneObject& buy = Child(shop, "BuyButton");
  FromTop(buy, ButtonSize, ButtonsTop);
  Fill(buy, Green, ButtonSize.y * 0.5f);
  frame.Buy = &buy.AddComponent<engine::Button>();
  SceneObject& cost = Child(buy, "Cost");
  Stretch(cost);
  const PriceTag price = BuildPriceTag(cost, 40.0f, {150.0f, 50.0f}, 36.0f, White);
  // The amount and the coin are handed over separately because a free item hides the coin while
  // its text stays.
  frame.Buttons.BuyButton = buy.SelfRef();
  frame.Buttons.BuyButtonCostText = engine::RefOf(price.Amount);
  frame.Buttons.BuyButtonCoin = price.Coin->SelfRef();

  SceneObject& use = Child(shop, "UseButton");
  FromTop(use, ButtonSize, ButtonsTop);
  frame.Use = &CaptionButton(use, Blue, "USE", 36.0f, ButtonSize.y * 0.5f);
  // The buy button, the use button and the in-use label share one rectangle. Two of them start
  // hidden so that they do not lie on top of each other before the shop first refreshes its
  // buttons.
  use.SetActive(false);
  frame.Buttons.UseButton = use.SelfRef();

  SceneObject& inUse = Child(shop, "InUse");
  FromTop(inUse, ButtonSize, ButtonsTop);
  Fill(inUse, PaperColour, ButtonSize.y * 0.5f).RaycastTarget = false;
  SceneObject& inUseLabel = Child(inUse, "Label");
  Stretch(inUseLabel);
  Label(inUseLabel, "IN USE", 32.0f, Green);
  inUse.SetActive(false);
  frame.Buttons.InUseLabel = inUse.SelfRef();

  // The row's view clips the cards and takes the drags between them.
  SceneObject& cards = Child(shop, "Cards");
  FromTop(cards, CardsSize, CardsTop);
  Fill(cards, TrayColour, 14.0f);
  auto& scroll = cards.AddComponent<engine::ScrollRect>();
  scroll.Vertical = false;
  SceneObject& row = Child(cards, "Row");
  // The row starts at the size of its view and FitContent then widens it to its cards. Six cards,
  // for example, need 6 × 120 + 5 × 10 + 8 = 778 against a view of 518, and the difference is what
  // can be scrolled.
  Rect(row, {0.0f, 1.0f}, {0.0f, 1.0f}, CardsSize, {0.0f, 0.0f});
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.Spacing = CardGap;
  layout.Padding = engine::RectOffset{CardPadding, CardPadding, CardPadding, CardPadding};
  layout.FitContent = true;
  scroll.Content = engine::RefOf(row.GetComponent<engine::RectTransform>());
  frame.Row = &row;

  SceneObject& barObject = Child(shop, "ScrollBar");
  FromTop(barObject, {CardsSize.x, 8.0f}, ScrollBarTop);
  Fill(barObject, TrayColour, 4.0f);
  auto& bar = barObject.AddComponent<engine::ScrollBar>();
  SceneObject& handle = Child(barObject, "Handle");
  Stretch(handle);
  Fill(handle, {1.0f, 1.0f, 1.0f, 0.85f}, 4.0f);
  bar.HandleRect = engine::RefOf(handle.GetComponent<engine::RectTransform>());
  // Ties the bar to the row, so dragging the cards and moving the bar act on the same scroll
  // position. The shop later scrolls to a card through this bar.
  scroll.HorizontalScrollbar = engine::RefOf(&bar);
  frame.Bar = &bar;
  return frame;
}

struct DescriptionRow {
  engine::Text* Value = nullptr;
  engine::Image* Bar = nullptr;
};

DescriptionRow BuildDescriptionRow(SceneObject& description, const char* name, const char* caption, int index) {
  SceneObject& row = Child(description, name);
  // Rows are 38 apart, starting 8 below the panel's edge: index 2 starts at 8 + 76 = 84 and ends
  // at 116, which leaves the same 8 at the foot of a three-row panel.
  Rect(row, {0.5f, 1.0f}, {0.5f, 1.0f}, {470.0f, RowHeight}, {0.0f, -8.0f - index * (RowHeight + RowGap)});
  SceneObject& label = Child(row, "Label");
  Rect(label, {0.0f, 0.5f}, {0.0f, 0.5f}, {130.0f, RowHeight}, {0.0f, 0.0f});
  Label(label, caption, 22.0f, Ink, engine::TextAlign::Left);
  SceneObject& track = Child(row, "Bar");
  // Across the 470 of a row the label takes 0 to 130, the bar 134 to 374 and the value, held to
  // the right edge, 380 to 470.
  Rect(track, {0.0f, 0.5f}, {0.0f, 0.5f}, {240.0f, 18.0f}, {134.0f, 0.0f});
  Fill(track, {0.0f, 0.0f, 0.0f, 0.15f}, 9.0f).RaycastTarget = false;
  SceneObject& fill = Child(track, "Fill");
  DescriptionRow made;
  made.Bar = &BarFill(fill, Gold, 9.0f);
  SceneObject& value = Child(row, "Value");
  Rect(value, {1.0f, 0.5f}, {1.0f, 0.5f}, {90.0f, RowHeight}, {0.0f, 0.0f});
  made.Value = &Label(value, "", 24.0f, Ink, engine::TextAlign::Right);
  return made;
}

// A card of the row: its highlight as a gold rim round its face, the item's picture, and along
// its foot the price (or "FREE") or the in-use marker.
template <typename Element>
Element& BuildCard(SceneObject& row, int index, const std::string& pictureName, SceneObject& subject) {
  SceneObject& card = Child(row, "Card" + std::to_string(index));
  Rect(card, {0.0f, 1.0f}, {0.0f, 1.0f}, CardSize, {0.0f, 0.0f});
  auto& element = card.AddComponent<Element>();
  // The index is what the shop compares with the shown and the stored vehicle, so it must match
  // the vehicle's place in the content list.
  element.Index = index;

  SceneObject& selected = Child(card, "Selected");
  Stretch(selected);
  Fill(selected, Gold, 16.0f);
  selected.SetActive(false);
  element.SelectedEffect = selected.SelfRef();
  SceneObject& face = Child(card, "Face");
  // The face is 8 smaller than the card both ways, so the highlight, made before it and lying
  // behind, shows as a rim 4 wide. Created after the face, it would cover it.
  Rect(face, {0.5f, 0.5f}, {0.5f, 0.5f}, CardSize - 8.0f, {0.0f, 0.0f});
  Fill(face, Cream, 12.0f);

  SceneObject& picture = Child(card, "Picture");
  Rect(picture, {0.5f, 1.0f}, {0.5f, 1.0f}, {104.0f, 78.0f}, {0.0f, -8.0f});
  auto& image = Fill(picture, White, 0.0f, pictureName);
  image.RaycastTarget = false;
  element.Image = engine::RefOf(&image);
  auto& lens = picture.AddComponent<engine::Picture>();
  lens.Texture = pictureName;
  lens.Size = CardPictureSize;
  // The lens looks at a body made for this card alone, so previews and turns in the showroom leave
  // the card's picture as it is.
  lens.Subject = subject.SelfRef();
  lens.ViewDirection = CardView;
  lens.Zoom = 1.4f;
  lens.Background = {Cream.r, Cream.g, Cream.b, 0.0f};

  SceneObject& cost = Child(card, "Cost");
  Rect(cost, {0.5f, 0.0f}, {0.5f, 0.0f}, {104.0f, 30.0f}, {0.0f, 12.0f});
  const PriceTag price = BuildPriceTag(cost, 24.0f, {70.0f, 30.0f}, 22.0f, Ink);
  element.CostText = engine::RefOf(price.Amount);
  element.CostCoin = price.Coin->SelfRef();
  element.CostHolder = cost.SelfRef();

  SceneObject& using_ = Child(card, "Using");
  // Centred at the same height as the price, 13 + 14 = 27 against 12 + 15 = 27 above the foot, so
  // the marker takes the price's place without a visible shift.
  Rect(using_, {0.5f, 0.0f}, {0.5f, 0.0f}, {96.0f, 28.0f}, {0.0f, 13.0f});
  Fill(using_, Green, 14.0f).RaycastTarget = false;
  SceneObject& usingLabel = Child(using_, "Label");
  Stretch(usingLabel);
  Label(usingLabel, "IN USE", 18.0f);
  using_.SetActive(false);
  element.UsingText = using_.SelfRef();
  return element;
}

// A harvester body as the cards and the showroom show it: shown, with the cutter of its size.
SceneObject& CarSubject(engine::Scene& scene, SceneObject& studio, const VehicleContent& vehicles, size_t index) {
  SceneObject& subject = Child(studio, "CarPicture" + std::to_string(index));
  CarModel& model = BuildCarModel(scene, subject, vehicles.Cars[index], static_cast<int>(index));
  // No CarHolder looks after this body, so it is switched on once here and stays on.
  model.Object().SetActive(true);
  SceneObject& cutterPart = Child(subject, "CutterPart");
  GrassCutter& cutter = BuildCutter(scene, cutterPart, vehicles.Cutters);
  cutter.isShopCutter = true;
  cutter.SetCutter(vehicles.Cars[index].CutterSize - 1);
  return subject;
}

// A wagon body, empty: its heap hidden.
WagonModel& BuildEmptyWagon(engine::Scene& scene, SceneObject& parent, const WagonDef& def, int index) {
  WagonModel& model = BuildWagonModel(scene, parent, def, index);
  // A wagon without a heap mesh is left as built.
  if (auto* heap = model.CropMesh.Get()) heap->Object().SetActive(false);
  return model;
}

// Connects three parts that need each other: the manager drives the holder, the holder retakes the
// frame's picture, and the widgets call back into the manager. The row count of 3 given to the
// frame has to match the three description rows built after it.
void BuildCarShop(engine::Scene& scene, SceneObject& page, SceneObject& studio, const VehicleContent& vehicles,
                  ShopSwitch& tabs) {
  auto& shop = scene.CreateObject("CarShopManager").AddComponent<CarShopManager>();
  shop.Vehicles = &vehicles;
  ShopFrame frame = BuildShopFrame(page, "CarShop", "garage:CarShowroom", 3);
  shop.ShopObject = frame.Shop->SelfRef();
  tabs.CarShop = frame.Shop->SelfRef();
  shop.NameText = engine::RefOf(frame.Name);
  const DescriptionRow speed = BuildDescriptionRow(*frame.Description, "Speed", "SPEED", 0);
  const DescriptionRow capacity = BuildDescriptionRow(*frame.Description, "Capacity", "CAPACITY", 1);
  const DescriptionRow size = BuildDescriptionRow(*frame.Description, "Size", "CUTTER", 2);
  shop.SpeedText = engine::RefOf(speed.Value);
  shop.SpeedBar = engine::RefOf(speed.Bar);
  shop.CapacityText = engine::RefOf(capacity.Value);
  shop.CapacityBar = engine::RefOf(capacity.Bar);
  shop.SizeText = engine::RefOf(size.Value);
  shop.SizeBar = engine::RefOf(size.Bar);
  // Copied by value; the references inside still lead to the frame's widgets after the frame is
  // gone.
  shop.Buttons = frame.Buttons;
  shop.CarScrollBar = engine::RefOf(frame.Bar);
  // Release lets the subscription outlast this statement; a handle dropped here would take the
  // handler with it. The handler holds the shop by reference, so the shop must live as long as the
  // button can be pressed.
  frame.Buy->onClick.Subscribe([&shop] { shop.BuyCar(); }).Release();
  frame.Use->onClick.Subscribe([&shop] { shop.UseCar(); }).Release();
  frame.Turn->OnPress = [&shop](glm::vec2 at) { shop.StartRotateCar(at); };
  frame.Turn->OnMove = [&shop](glm::vec2 at) { shop.RotateCar(at); };

  SceneObject& stand = Child(studio, "CarShowroom");
  auto& holder = stand.AddComponent<CarHolder>();
  holder.isShopCar = true;
  holder.Vehicles = &vehicles;
  // The position in Cars is the index SetCar receives, so the bodies go in exactly in content
  // order.
  for (size_t i = 0; i < vehicles.Cars.size(); ++i)
    holder.Cars.push_back(&BuildCarModel(scene, stand, vehicles.Cars[i], static_cast<int>(i)));
  SceneObject& cutterPart = Child(stand, "CutterPart");
  holder.Cutter = &BuildCutter(scene, cutterPart, vehicles.Cutters);
  holder.Cutter->isShopCutter = true;
  holder.View = engine::RefOf(frame.View);
  // The link runs both ways: the picture needs the stand as its subject, and the holder needs the
  // picture to ask for a new one after a change or a turn.
  frame.View->Subject = stand.SelfRef();
  shop.carHolder = &holder;

  for (size_t i = 0; i < vehicles.Cars.size(); ++i) {
    SceneObject& subject = CarSubject(scene, studio, vehicles, i);
    auto& card = BuildCard<ShopCarElement>(*frame.Row, static_cast<int>(i), "garage:Car" + std::to_string(i), subject);
    // Points into the content list instead of copying, so that list must neither move nor shrink
    // while the card exists.
    card.carSO = &vehicles.Cars[i];
    SceneObject& level = Child(card.Object(), "Level");
    Rect(level, {0.0f, 1.0f}, {0.0f, 1.0f}, {58.0f, 24.0f}, {8.0f, -8.0f});
    Fill(level, BadgeColour, 12.0f).RaycastTarget = false;
    SceneObject& levelText = Child(level, "Text");
    Stretch(levelText);
    card.CarLevelText = engine::RefOf(&Label(levelText, "", 17.0f));
    engine::Ref<ShopCarElement> target = engine::RefOf(&card);
    card.Object()
        .AddComponent<engine::Button>()
        .onClick
        .Subscribe([target] {
          // The card is reached through a reference that is tested on each press, so a press after
          // the card is gone does nothing.
          if (auto* c = target.Get()) c->SelectCar();
        })
        .Release();
    shop.shopCarElements.push_back(&card);
  }
}

void BuildWagonShop(engine::Scene& scene, SceneObject& page, SceneObject& studio, const VehicleContent& vehicles,
                    ShopSwitch& tabs) {
  auto& shop = scene.CreateObject("WagonShopManager").AddComponent<WagonShopManager>();
  shop.Vehicles = &vehicles;
  ShopFrame frame = BuildShopFrame(page, "WagonShop", "garage:WagonShowroom", 1);
  // The harvester shop is left active and this one hidden, so the two do not overlap before a tab
  // is chosen.
  frame.Shop->SetActive(false);
  shop.ShopObject = frame.Shop->SelfRef();
  tabs.WagonShop = frame.Shop->SelfRef();
  shop.NameText = engine::RefOf(frame.Name);
  // Only one row, matching the 1 given to the frame: the panel is 48 high and the space below it
  // down to the buttons stays empty.
  const DescriptionRow capacity = BuildDescriptionRow(*frame.Description, "Capacity", "CAPACITY", 0);
  shop.CapacityText = engine::RefOf(capacity.Value);
  shop.CapacityBar = engine::RefOf(capacity.Bar);
  shop.Buttons = frame.Buttons;
  shop.WagonScrollBar = engine::RefOf(frame.Bar);
  frame.Buy->onClick.Subscribe([&shop] { shop.BuyWagon(); }).Release();
  frame.Use->onClick.Subscribe([&shop] { shop.UseWagon(); }).Release();
  frame.Turn->OnPress = [&shop](glm::vec2 at) { shop.StartRotateWagon(at); };
  frame.Turn->OnMove = [&shop](glm::vec2 at) { shop.RotateWagon(at); };

  SceneObject& stand = Child(studio, "WagonShowroom");
  auto& holder = stand.AddComponent<WagonHolder>();
  // Here too the place in the list is the wagon's index. The heaps are hidden as the bodies are
  // built, so the showroom presents empty wagons.
  for (size_t i = 0; i < vehicles.Wagons.size(); ++i)
    holder.Wagons.push_back(&BuildEmptyWagon(scene, stand, vehicles.Wagons[i], static_cast<int>(i)));
  holder.View = engine::RefOf(frame.View);
  frame.View->Subject = stand.SelfRef();
  shop.wagonHolder = &holder;

  for (size_t i = 0; i < vehicles.Wagons.size(); ++i) {
    SceneObject& subject = Child(studio, "WagonPicture" + std::to_string(i));
    // Nothing switches this body later, so it is shown at once for its card's picture.
    BuildEmptyWagon(scene, subject, vehicles.Wagons[i], static_cast<int>(i)).Show(true);
    auto& card =
        BuildCard<ShopWagonElement>(*frame.Row, static_cast<int>(i), "garage:Wagon" + std::to_string(i), subject);
    card.wagonSO = &vehicles.Wagons[i];
    engine::Ref<ShopWagonElement> target = engine::RefOf(&card);
    card.Object()
        .AddComponent<engine::Button>()
        .onClick
        .Subscribe([target] {
          if (auto* c = target.Get()) c->SelectWagon();
        })
        .Release();
    shop.shopWagonElements.push_back(&card);
  }
}

// Tabs are 240 wide and centred at -125 and 125, so they leave 10 between them and span 490. The
// flag is captured by value because the parameter is gone by the time of a press, while the switch
// is held by reference and sits on the page that is the tabs' parent.
engine::Image& BuildTab(SceneObject& page, ShopSwitch& tabs, const char* name, const char* caption, float x,
                        bool wagons) {
  SceneObject& tab = Child(page, name);
  Rect(tab, {0.5f, 1.0f}, {0.5f, 1.0f}, {240.0f, 56.0f}, {x, -TabsTop});
  auto& face = Fill(tab, Gold, 28.0f);
  SceneObject& label = Child(tab, "Label");
  Stretch(label);
  Label(label, caption, 26.0f, Ink);
  tab.AddComponent<engine::Button>().onClick.Subscribe([&tabs, wagons] { tabs.SelectTab(wagons); }).Release();
  return face;
}

} // namespace

void BuildGarage(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  // The canvas must exist before the lookup, since the garage page is found under it by path.
  SceneAssembly::Need(assembly.Canvas);
  SceneObject* page = scene.FindPath("Canvas/GaragePage");
  assert(page && "the menu built the garage page");
  const VehicleContent& vehicles = assembly.Content().Vehicles;

  // Comes before the shops, because each of them records its root object in the switch while it is
  // being built.
  auto& tabs = page->AddComponent<ShopSwitch>();
  tabs.CarTab = engine::RefOf(&BuildTab(*page, tabs, "CarTab", "HARVESTERS", -125.0f, false));
  tabs.WagonTab = engine::RefOf(&BuildTab(*page, tabs, "WagonTab", "WAGONS", 125.0f, true));

  // What the pictures show stands here, hidden: the world's cameras never draw it.
  SceneObject& studio = assembly.Hidden("GarageStudio", nullptr);
  BuildCarShop(scene, *page, studio, vehicles, tabs);
  BuildWagonShop(scene, *page, studio, vehicles, tabs);
}

void BuildHarvesterStand(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  // The lookup below searches under the base area, so that has to be there first.
  SceneAssembly::Need(assembly.BaseArea);
  SceneObject* building = scene.FindPath("BaseArea/HarvesterStand");
  // The building is optional: a base without it gets a log line and no stand, and the rest of the
  // scene is unaffected.
  if (!building) {
    engine::LogInfo("the base has no building \"HarvesterStand\": no stand shows the harvester in use");
    return;
  }
  const VehicleContent& vehicles = assembly.Content().Vehicles;
  SceneObject& stand = Child(*building, "Stand");
  // On the plinth, its front turned toward the base camera.
  stand.LocalPosition = {0.0f, 0.35f, 0.0f};
  stand.LocalRotation = harvester_math::Yaw(35.0f);
  // isShopCar keeps its default of false, so Start makes this stand follow the harvester in use.
  // It gets neither a cutter nor a view, as only the showroom's branch of SetCar uses them.
  auto& holder = stand.AddComponent<CarHolder>();
  holder.Vehicles = &vehicles;
  for (size_t i = 0; i < vehicles.Cars.size(); ++i)
    holder.Cars.push_back(&BuildCarModel(scene, stand, vehicles.Cars[i], static_cast<int>(i)));
}

} // namespace game
