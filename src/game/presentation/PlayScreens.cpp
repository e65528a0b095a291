/*
 * Builds the field screen, the level-end panel and the farm-reset pop-up as widget trees and
 * stores references to the parts that change in the UI manager. At build time data runs from the
 * new widgets into the manager; later, presses run back through click handlers that call the UI
 * manager or the game manager. The handlers hold the UI manager by reference, so it has to outlive
 * the buttons. Both panels are switched off before their builders return.
 */
#include "game/presentation/PlayScreens.h"

#include "game/core/EX_GameManager.h"
#include "game/core/WidgetKit.h"
#include "game/presentation/EX_UIManager.h"

namespace game {

namespace {

using engine::SceneObject;
using namespace widgets;

void BuildFieldScreen(SceneObject& page, EX_UIManager& ui) {
  auto& counter = Child(page, "CropCounter");
  Rect(counter, {0.5f, 1.0f}, {0.5f, 1.0f}, {220.0f, 56.0f}, {0.0f, -96.0f});
  Fill(counter, {0.13f, 0.16f, 0.22f, 0.88f}, 28.0f);
  // The crop's icon at the left, the count in the rest.
  auto& icon = Child(counter, "CropIcon");
  // In the 220-wide counter the icon spans 12 to 56 and the text 60 to 212, which leaves 8 units
  // free at the right.
  Rect(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {44.0f, 44.0f}, {12.0f, 0.0f});
  auto& iconImage = Fill(icon, White, 22.0f);
  iconImage.RaycastTarget = false;
  ui.FarmCropIcon = engine::RefOf(&iconImage);
  auto& count = Child(counter, "FarmCountText");
  Rect(count, {0.0f, 0.5f}, {0.0f, 0.5f}, {152.0f, 56.0f}, {60.0f, 0.0f});
  ui.FarmCountText = engine::RefOf(&Label(count, "0/0", 32.0f));

  // The group is the bar's parent: hiding it hides the whole bar.
  auto& group = Child(page, "CapacityBarGroup");
  // The counter ends 152 units below the top (96 + 56), so the bar at 160 keeps 8 units clear of
  // it.
  Rect(group, {0.5f, 1.0f}, {0.5f, 1.0f}, {360.0f, 30.0f}, {0.0f, -160.0f});
  Fill(group, Track, 15.0f);
  // Built before the loaded bar, so this translucent fill lies under the opaque one.
  auto& collected = Child(group, "CapacityBarCollected");
  ui.CapacityBarCollected = engine::RefOf(&BarFill(collected, {1.0f, 0.9f, 0.55f, 0.55f}, 15.0f));
  auto& loaded = Child(group, "CapacityBar");
  ui.CapacityBar = engine::RefOf(&BarFill(loaded, {0.98f, 0.78f, 0.22f, 1.0f}, 15.0f));

  auto& leave = Child(page, "LeaveBtn");
  Rect(leave, {0.0f, 1.0f}, {0.0f, 1.0f}, {140.0f, 60.0f}, {16.0f, -16.0f});
  CaptionButton(leave, Red, "LEAVE", 26.0f, 30.0f).onClick.Subscribe([&ui] {
    // Looked up at the press, not at build time; without a game manager the press does nothing.
    if (auto* gm = EX_GameManager::Instance(ui.Services())) gm->LeaveGame();
  }).Release();
  ui.LeaveBtn = leave.SelfRef();
}

void BuildLevelEndPanel(SceneObject& canvas, EX_UIManager& ui) {
  // Centred, so the title starts mid-screen.
  auto& content = ModalPanel(canvas, "LevelEndPanel", {440.0f, 320.0f});
  SceneObject& panel = *content.Parent();
  auto& title = Child(content, "LE_Text");
  Centered(title, {420.0f, 64.0f});
  ui.LE_Text = engine::RefOf(&Label(title, "", 44.0f, {0.85f, 0.45f, 0.1f, 1.0f}));
  // No graphic is added here: the rect just marks a place 100 units above the title's start.
  auto& rest = Child(content, "LE_TextPos");
  Centered(rest, {420.0f, 64.0f}, {0.0f, 100.0f});
  ui.LE_TextPos = rest.SelfRef();

  // Icon and count meet at the middle, so the pair stays centred as the count grows.
  auto& row = Child(content, "CollectedRow");
  Centered(row, {400.0f, 110.0f}, {0.0f, -30.0f});
  auto& icon = Child(row, "LE_Icon");
  Rect(icon, {0.5f, 0.5f}, {1.0f, 0.5f}, {96.0f, 96.0f}, {-8.0f, 0.0f});
  ui.LE_Icon = engine::RefOf(&Fill(icon, White, 48.0f));
  auto& amount = Child(row, "LE_CollectedText");
  Rect(amount, {0.5f, 0.5f}, {0.0f, 0.5f}, {180.0f, 80.0f}, {8.0f, 0.0f});
  ui.LE_CollectedText = engine::RefOf(&Label(amount, "x0", 56.0f, Ink, engine::TextAlign::Left));

  // Below the card, clear of the field screen's corner buttons.
  auto& ret = Child(panel, "LE_ContinueBtn");
  Centered(ret, {260.0f, 90.0f}, {0.0f, -240.0f});
  CaptionButton(ret, Green, "CONTINUE", 38.0f, 45.0f).onClick.Subscribe([&ui] { ui.LE_ContinueBtn(); }).Release();
  ui.LE_ReturnButton = ret.SelfRef();

  // Spans -295 to -375; the continue button above it spans -195 to -285, so 10 units lie between
  // them.
  auto& deposit = Child(panel, "LE_DepositRWButton");
  Centered(deposit, {260.0f, 80.0f}, {0.0f, -335.0f});
  CaptionButton(deposit, Blue, "DEPOSIT & GO ON", 28.0f, 40.0f).onClick.Subscribe([&ui] { ui.LE_DepositRWBtn(); }).Release();
  ui.LE_DepositRWButton = deposit.SelfRef();

  panel.SetActive(false);
  ui.LevelEndPanel = panel.SelfRef();
}

void BuildFarmResetPopup(SceneObject& canvas, EX_UIManager& ui) {
  auto& content = ModalPanel(canvas, "FarmResetPopup", {420.0f, 400.0f});
  SceneObject& popup = *content.Parent();
  CardTitle(content, "GROW IT BACK NOW?", 34.0f, {380.0f, 60.0f}, 24.0f);

  auto& gem = Child(content, "GemButton");
  Centered(gem, {300.0f, 84.0f}, {0.0f, 30.0f});
  // The Button is kept for the UI manager, unlike the video one. The caption is fixed text, and
  // the press passes no amount.
  auto& gemButton = CaptionButton(gem, {0.25f, 0.78f, 0.89f, 1.0f}, "25 GEMS", 34.0f, 42.0f);
  gemButton.onClick.Subscribe([&ui] { ui.ResetFarmGem(); }).Release();
  ui.FarmResetGemBtn = engine::RefOf(&gemButton);

  auto& video = Child(content, "VideoButton");
  Centered(video, {300.0f, 84.0f}, {0.0f, -76.0f});
  CaptionButton(video, Green, "FREE: WATCH VIDEO", 28.0f, 42.0f).onClick.Subscribe([&ui] { ui.ResetFarmRW(); }).Release();

  auto& close = Child(content, "CloseButton");
  // The pivot is the button's centre, 8 units in from the card's corner both ways, so the 64-unit
  // button sticks out by 24.
  Rect(close, {1.0f, 1.0f}, {0.5f, 0.5f}, {64.0f, 64.0f}, {-8.0f, -8.0f});
  CaptionButton(close, Red, "X", 34.0f, 32.0f).onClick.Subscribe([&ui] { ui.HideFarmResetPopup(); }).Release();

  popup.SetActive(false);
  ui.FarmResetPopup = popup.SelfRef();
}

} // namespace

void BuildPlayScreens(SceneObject& canvas, SceneObject& fieldPage, EX_UIManager& ui) {
  BuildFieldScreen(fieldPage, ui);
  BuildLevelEndPanel(canvas, ui);
  BuildFarmResetPopup(canvas, ui);
}

} // namespace game
