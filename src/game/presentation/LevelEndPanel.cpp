/*
 * Ends a field run on screen: Show resets the widgets, saves the field and starts Sequence, which
 * reveals the title's move, the count and the buttons in turn. From there Continue loads the
 * active scene again, while DepositRW leads through a rewarded video to DepositAndContinue, which
 * halves the loads and returns to the same run. The load is read once, in Show, so the count works
 * towards a fixed number. The game, UI, sound and video managers are looked up on use, and their
 * steps are skipped when they are absent.
 */
#include "game/presentation/LevelEndPanel.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/time/CoroutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EX_GameManager.h"
#include "game/core/Resource.h"
#include "game/core/WhileAlive.h"
#include "game/economy/ResourceObjectHolder.h"
#include "game/field/CarController.h"
#include "game/field/FarmManager.h"
#include "game/presentation/EX_UIManager.h"
#include "game/presentation/PanelKit.h"
#include "game/presentation/SoundManager.h"
#include "game/services/RWManager.h"

#include <cmath>
#include <string>

namespace game {

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

// Switches the whole row that holds the text, so the icon beside it appears and goes with the
// count.
void ShowParent(const engine::Ref<engine::Text>& widget, bool shown) {
  if (auto* w = widget.Get(); w && w->Object().Parent()) w->Object().Parent()->SetActive(shown);
}

} // namespace

void LevelEndPanel::Show(int completeType) {
  if (auto* sound = SoundManager::Instance(Services())) sound->StopSound();

  auto* gm = EX_GameManager::Instance(Services());
  FarmManager* farm = gm ? gm->CurrentFarm : nullptr;
  Resource* crop = farm ? farm->CropResource : nullptr;
  if (crop) ResourceObjectHolder::SetFillAnimationOwed(Services(), *crop, true);

  // Hidden again first, since a run can go on after a deposit and open the same panel a second
  // time, with the row and buttons of the last opening still shown.
  ShowParent(LE_CollectedText, false);
  SetShown(LE_ReturnButton, false);
  SetShown(LE_DepositRWButton, false);

  // The title starts in the middle of the panel (its anchors' centre) and moves to its rest.
  if (auto* t = LE_Text.Get()) {
    if (auto* rect = t->Object().GetComponent<engine::RectTransform>()) rect->AnchoredPosition = glm::vec2(0.0f);
    // The index is not checked here: completeType must be 0 to 2, which IsKnownKind tests. 1 picks
    // "CAPACITY FULL!".
    t->text = Titles[static_cast<size_t>(completeType)];
  }
  // With no crop the icon keeps whatever sprite and tint it had.
  if (auto* icon = LE_Icon.Get(); icon && crop) {
    icon->Sprite = crop->IconSprite;
    icon->color = crop->IconColor;
  }

  if (farm) {
    farm->DetailSaver.SaveDetailLayer();
    farm->SaveOnQuit = true;
  }

  if (auto* t = LE_CollectedText.Get()) t->text = "x0";
  Open();
  // The run's harvest: what harvester and wagon carry now.
  const float collected = gm && gm->_CarController ? gm->_CarController->GetCurrentCapacity() : 0.0f;
  Services().Coroutines().Start(Sequence(completeType, collected), engine::RefOf<engine::Component>(this));
}

// The title's move and the count start together after TitleDelay and are not awaited; the
// CountTime wait alone holds back the buttons, so they come at 1 + 2 = 3 s.
engine::Task LevelEndPanel::Sequence(int completeType, float collected) {
  co_await engine::RealSeconds{TitleDelay};
  auto& tweens = Services().Tweens();
  auto* titleRect = LE_Text ? LE_Text->Object().GetComponent<engine::RectTransform>() : nullptr;
  auto* restRect = LE_TextPos ? LE_TextPos->GetComponent<engine::RectTransform>() : nullptr;
  if (titleRect && restRect) {
    engine::Ref<engine::RectTransform> title = engine::RefOf(titleRect);
    // The tween captures a Ref, not the raw pointer, and both lambdas test it, as the title may be
    // destroyed before the move ends.
    tweens
        .To<glm::vec2>([title] { return title ? glm::vec2(title->AnchoredPosition) : glm::vec2(0.0f); },
                       [title](glm::vec2 p) {
                         if (title) title->AnchoredPosition = p;
                       },
                       restRect->AnchoredPosition, TitleMove, *titleRect)
        .SetUpdate(engine::TimeBase::Real);
  }
  ShowParent(LE_CollectedText, true);
  if (auto* counter = LE_CollectedText.Get()) {
    engine::Ref<engine::Text> text = engine::RefOf(counter);
    tweens
        .Value(0.0f, collected, CountTime,
               [text](float value) {
                 // Rounded up, so a part unit counts as a whole one: 12.3 collected ends at "x13",
                 // and the first fraction above zero already shows "x1".
                 if (text) text->text = "x" + std::to_string(static_cast<long long>(std::ceil(value)));
               },
               *counter)
        .SetUpdate(engine::TimeBase::Real);
  }
  co_await engine::RealSeconds{CountTime};
  SetShown(LE_ReturnButton, true);
  auto* router = RWManager::Instance(Services());
  // A full load alone gets the offer, and only while InGameDepositRW is unset; DepositAndContinue
  // sets it, which withholds the offer from later panels for as long as it stays set.
  SetShown(LE_DepositRWButton, completeType == 1 && router && !router->InGameDepositRW);
}

void LevelEndPanel::Continue() {
  auto& scenes = Services().Scenes();
  scenes.LoadScene(scenes.ActiveScene()->BuildIndex());
}

void LevelEndPanel::DepositRW() {
  if (auto* router = RWManager::Instance(Services()))
    router->ShowRewardedAd(RWManager::Buttons::DepositAndContinueRW,
                           WhileAlive(*this, [](LevelEndPanel& panel) { panel.DepositAndContinue(); }));
}

void LevelEndPanel::DepositAndContinue() {
  auto* ui = EX_UIManager::Instance(Services());
  auto* gm = EX_GameManager::Instance(Services());
  // Halving comes first, so the counter and bar are redrawn from the reduced loads.
  if (CarController* car = gm ? gm->_CarController : nullptr) {
    car->HalveLoads();
    if (ui) {
      ui->SetCropCount(static_cast<int>(car->GetCurrentCapacity()), static_cast<int>(car->GetMaxCapacity()));
      ui->UpdateCapacityBar(car->GetCapacityPercent(), car->GetCollectedPercent());
    }
  }
  if (auto* router = RWManager::Instance(Services())) router->InGameDepositRW = true;
  if (ui) ui->HideLevelEndPanel();
}

void LevelEndPanel::Hide() {
  auto* gm = EX_GameManager::Instance(Services());
  if (gm && gm->_CarController) gm->_CarController->_canMove = true;
  HideIfUp();
}

LevelEndPanel& BuildLevelEndPanel(engine::SceneObject& canvas) {
  using namespace widgets;
  // Centred, so the title starts mid-screen.
  auto& content = ModalPanel(canvas, "LevelEndPanel", {440.0f, 320.0f});
  engine::SceneObject& object = *content.Parent();
  auto& panel = object.AddComponent<LevelEndPanel>();
  auto& title = Child(content, "LE_Text");
  Centered(title, {420.0f, 64.0f});
  panel.LE_Text = engine::RefOf(&Label(title, "", 44.0f, {0.85f, 0.45f, 0.1f, 1.0f}));
  auto& rest = Child(content, "LE_TextPos");
  Centered(rest, {420.0f, 64.0f}, {0.0f, 100.0f});
  panel.LE_TextPos = rest.SelfRef();

  // Icon and count meet at the middle, so the pair stays centred as the count grows.
  auto& row = Child(content, "CollectedRow");
  Centered(row, {400.0f, 110.0f}, {0.0f, -30.0f});
  auto& icon = Child(row, "LE_Icon");
  // Its right edge sits 8 left of the middle and the count starts 8 right of it, a fixed gap of
  // 16.
  Rect(icon, {0.5f, 0.5f}, {1.0f, 0.5f}, {96.0f, 96.0f}, {-8.0f, 0.0f});
  panel.LE_Icon = engine::RefOf(&Fill(icon, White, 48.0f));
  auto& amount = Child(row, "LE_CollectedText");
  Rect(amount, {0.5f, 0.5f}, {0.0f, 0.5f}, {180.0f, 80.0f}, {8.0f, 0.0f});
  panel.LE_CollectedText = engine::RefOf(&Label(amount, "x0", 56.0f, Ink, engine::TextAlign::Left));

  // Below the card, clear of the field screen's corner buttons.
  auto& ret = Child(object, "LE_ContinueBtn");
  // The card reaches 160 below the centre; this button spans 195 to 285 below it and the deposit
  // button 295 to 375.
  Centered(ret, {260.0f, 90.0f}, {0.0f, -240.0f});
  CaptionButton(ret, Green, "CONTINUE", 38.0f, 45.0f).onClick.Subscribe([&panel] { panel.Continue(); }).Release();
  panel.LE_ReturnButton = ret.SelfRef();

  auto& deposit = Child(object, "LE_DepositRWButton");
  Centered(deposit, {260.0f, 80.0f}, {0.0f, -335.0f});
  CaptionButton(deposit, Blue, "DEPOSIT & GO ON", 28.0f, 40.0f).onClick.Subscribe([&panel] { panel.DepositRW(); }).Release();
  panel.LE_DepositRWButton = deposit.SelfRef();

  object.SetActive(false);
  return panel;
}

} // namespace game
