#include "game/presentation/EX_UIManager.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/time/CoroutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EX_GameManager.h"
#include "game/core/Resource.h"
#include "game/core/WhileAlive.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourceObjectHolder.h"
#include "game/field/CarController.h"
#include "game/field/FarmManager.h"
#include "game/field/TerrainDetailSaver.h"
#include "game/presentation/MenuManager.h"
#include "game/presentation/SoundManager.h"
#include "game/services/RWManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

template <typename T>
void ShowParent(const engine::Ref<T>& widget, bool shown) {
  if (auto* w = widget.Get(); w && w->Object().Parent()) w->Object().Parent()->SetActive(shown);
}

} // namespace

void EX_UIManager::Awake() { SetLevelBar(); }

void EX_UIManager::Start() {
  if (auto* wallet = ResourceManager::Instance(Services()))
    Listen(wallet->ResourceChanged, [this](Resource*) { RefreshResetGemButton(); });
}

engine::Task EX_UIManager::ShowLoadingScreen(bool show) {
  if (auto* screen = LoadingScreen.Get()) {
    auto& tweens = Services().Tweens();
    auto* image = screen->GetComponent<engine::Image>();
    if (image) tweens.Kill(*image);
    screen->SetActive(show);
    if (show && image) {
      engine::Ref<engine::Image> face = engine::RefOf(image);
      // The caption fades with the image, or it would stand out over the screen's first frames.
      engine::Ref<engine::Text> caption = engine::RefOf(screen->GetComponentInChildren<engine::Text>());
      auto setAlpha = [face, caption](float alpha) {
        if (face) face->color.a = alpha;
        if (caption) caption->color.a = alpha;
      };
      setAlpha(0.0f);
      tweens
          .To<float>([face] { return face ? face->color.a : 1.0f; }, setAlpha, 1.0f, LoadingFadeTime, *image)
          .SetUpdate(engine::TimeBase::Real);
    }
  }
  co_await engine::RealSeconds{LoadingFadeTime};
}

void EX_UIManager::ActivateLevelBar(bool isActive) {
  if (isActive) SetLevelBar();
  if (auto* bar = PlayerLevelBarPanel.Get()) bar->SetActive(isActive);
}

void EX_UIManager::SetLevelBar() {
  auto* gm = EX_GameManager::Instance(Services());
  if (!gm) return;
  LevelText = "Level " + std::to_string(gm->PlayerLevel() + 1);
  XPText = std::to_string(gm->CurrentXP()) + "/" + std::to_string(gm->CurrentReqXP());
  // The bar's image clamps the fill; a negative or overfull value shows empty or full.
  LevelFill = static_cast<float>(gm->CurrentXP()) / static_cast<float>(std::max(1, gm->CurrentReqXP()));
  if (auto* t = PlayerLevelText.Get()) t->text = LevelText;
  if (auto* t = PlayerXPText.Get()) t->text = XPText;
  if (auto* bar = PlayerLevelBar.Get()) bar->FillAmount = std::clamp(LevelFill, 0.0f, 1.0f);
}

void EX_UIManager::ActivateFooterButtons(bool isActive) { Show(Footer, isActive); }

void EX_UIManager::SetCropCount(int current, int max) {
  if (auto* t = FarmCountText.Get()) t->text = std::to_string(current) + "/" + std::to_string(max);
  // Entering a field sets the count first, so the icon follows the farm; unchanged, it is left alone.
  auto* gm = EX_GameManager::Instance(Services());
  const Resource* crop = gm && gm->CurrentFarm ? gm->CurrentFarm->CropResource : nullptr;
  if (auto* icon = FarmCropIcon.Get(); icon && crop && icon->Sprite != crop->IconSprite) {
    icon->Sprite = crop->IconSprite;
    icon->color = crop->IconColor;
  }
}

void EX_UIManager::UpdateCapacityBar(float percent, float collectedPercent) {
  CapacityPercent = percent;
  CollectedPercent = collectedPercent;
  if (auto* bar = CapacityBar.Get()) bar->FillAmount = std::clamp(percent, 0.0f, 1.0f);
  if (auto* bar = CapacityBarCollected.Get()) bar->FillAmount = std::clamp(collectedPercent, 0.0f, 1.0f);
}

void EX_UIManager::ShowLevelEndPanel(int completeType) {
  if (completeType < 0 || completeType >= static_cast<int>(LevelEndTitles.size())) {
    engine::LogError("ShowLevelEndPanel: unknown level-end kind {} (0 cleared, 1 capacity full, 2 leaving); no panel", completeType);
    return;
  }
  // One end per run: a second (the field bare in the step the load filled) must not restart the count.
  if (LevelEndKind >= 0) {
    engine::LogWarning("ShowLevelEndPanel: the run already ended with kind {}; kind {} ignored", LevelEndKind, completeType);
    return;
  }
  LevelEndKind = completeType;
  if (auto* sound = SoundManager::Instance(Services())) sound->StopSound();

  auto* gm = EX_GameManager::Instance(Services());
  FarmManager* farm = gm ? gm->CurrentFarm : nullptr;
  Resource* crop = farm ? farm->CropResource : nullptr;
  if (crop) ResourceObjectHolder::SetFillAnimationOwed(Services(), *crop, true);

  Show(LeaveBtn, false);
  ShowParent(CapacityBar, false);
  for (const auto& button : _settingsBtns) Show(button, false);
  Show(_fpsCamBtn, false);
  ShowParent(LE_CollectedText, false);
  Show(LE_ReturnButton, false);
  Show(LE_DepositRWButton, false);

  // The title starts in the middle of the panel (its anchors' centre) and moves to its rest.
  if (auto* t = LE_Text.Get()) {
    if (auto* rect = t->Object().GetComponent<engine::RectTransform>()) rect->AnchoredPosition = glm::vec2(0.0f);
    t->text = LevelEndTitles[static_cast<size_t>(completeType)];
  }
  if (auto* icon = LE_Icon.Get(); icon && crop) {
    icon->Sprite = crop->IconSprite;
    icon->color = crop->IconColor;
  }

  if (farm) {
    TerrainDetailSaver::SaveDetailLayer(*farm);
    farm->SaveOnQuit = true;
  }

  if (auto* t = LE_CollectedText.Get()) t->text = "x0";
  if (auto* panel = LevelEndPanel.Get()) MenuManager::OpenPanel(*panel);
  // The run's harvest: what harvester and wagon carry now.
  const float collected = gm && gm->_CarController ? gm->_CarController->GetCurrentCapacity() : 0.0f;
  Services().Coroutines().Start(LevelEndSequence(completeType, collected), engine::RefOf<engine::Component>(this));
}

engine::Task EX_UIManager::LevelEndSequence(int completeType, float collected) {
  co_await engine::RealSeconds{LevelEndTitleDelay};
  auto& tweens = Services().Tweens();
  auto* titleRect = LE_Text ? LE_Text->Object().GetComponent<engine::RectTransform>() : nullptr;
  auto* restRect = LE_TextPos ? LE_TextPos->GetComponent<engine::RectTransform>() : nullptr;
  if (titleRect && restRect) {
    engine::Ref<engine::RectTransform> title = engine::RefOf(titleRect);
    tweens
        .To<glm::vec2>([title] { return title ? glm::vec2(title->AnchoredPosition) : glm::vec2(0.0f); },
                       [title](glm::vec2 p) {
                         if (title) title->AnchoredPosition = p;
                       },
                       restRect->AnchoredPosition, LevelEndTitleMove, *titleRect)
        .SetUpdate(engine::TimeBase::Real);
  }
  ShowParent(LE_CollectedText, true);
  if (auto* counter = LE_CollectedText.Get()) {
    engine::Ref<engine::Text> text = engine::RefOf(counter);
    tweens
        .Value(0.0f, collected, LevelEndCountTime,
               [text](float value) {
                 if (text) text->text = "x" + std::to_string(static_cast<long long>(std::ceil(value)));
               },
               *counter)
        .SetUpdate(engine::TimeBase::Real);
  }
  co_await engine::RealSeconds{LevelEndCountTime};
  Show(LE_ReturnButton, true);
  auto* router = RWManager::Instance(Services());
  Show(LE_DepositRWButton, completeType == 1 && router && !router->InGameDepositRW);
}

void EX_UIManager::LE_ContinueBtn() {
  auto& scenes = Services().Scenes();
  scenes.LoadScene(scenes.ActiveScene()->BuildIndex());
}

void EX_UIManager::LE_DepositRWBtn() {
  if (auto* router = RWManager::Instance(Services()))
    router->ShowRewardedAd(RWManager::Buttons::DepositAndContinueRW,
                           WhileAlive(*this, [](EX_UIManager& ui) { ui.DepositAndContinue(); }));
}

void EX_UIManager::DepositAndContinue() {
  auto* gm = EX_GameManager::Instance(Services());
  if (CarController* car = gm ? gm->_CarController : nullptr) {
    car->HalveLoads();
    SetCropCount(static_cast<int>(car->GetCurrentCapacity()), static_cast<int>(car->GetMaxCapacity()));
    UpdateCapacityBar(car->GetCapacityPercent(), car->GetCollectedPercent());
  }
  if (auto* router = RWManager::Instance(Services())) router->InGameDepositRW = true;
  HideLevelEndPanel();
}

bool EX_UIManager::IsLevelEndShown() const {
  if (const engine::SceneObject* panel = LevelEndPanel.Get()) return panel->ActiveInHierarchy();
  return LevelEndKind >= 0;
}

void EX_UIManager::HideLevelEndPanel() {
  auto* gm = EX_GameManager::Instance(Services());
  if (gm && gm->_CarController) gm->_CarController->_canMove = true;
  ShowParent(CapacityBar, true);
  for (const auto& button : _settingsBtns) Show(button, true);
  Show(_fpsCamBtn, true);
  LevelEndKind = -1;
  if (auto* panel = LevelEndPanel.Get(); panel && panel->ActiveSelf()) MenuManager::HidePanel(*panel);
}

void EX_UIManager::RefreshResetGemButton() {
  auto* button = FarmResetGemBtn.Get();
  if (!button) return;
  auto* wallet = ResourceManager::Instance(Services());
  const Resource* gems = wallet ? wallet->GetResource("Gem") : nullptr;
  // Switched off it draws greyed, as every button does.
  button->Interactable = gems && gems->Count >= ResetGemCost;
}

void EX_UIManager::ShowFarmResetPopup(std::function<void()> onVideoWatched, std::function<void()> onGemsPaid) {
  _farmResetWatched = std::move(onVideoWatched);
  _farmResetPaid = std::move(onGemsPaid);
  RefreshResetGemButton();
  if (auto* popup = FarmResetPopup.Get()) MenuManager::OpenPanel(*popup);
}

void EX_UIManager::ResetFarmRW() {
  if (auto* router = RWManager::Instance(Services()))
    router->ShowRewardedAd(RWManager::Buttons::ResetFarmRW, _farmResetWatched);
}

void EX_UIManager::ResetFarmGem() {
  // A copy: paying may close the pop-up, which forgets the original.
  if (std::function<void()> paid = _farmResetPaid) paid();
  HideFarmResetPopup();
}

void EX_UIManager::HideFarmResetPopup() {
  _farmResetWatched = nullptr;
  _farmResetPaid = nullptr;
  if (auto* popup = FarmResetPopup.Get(); popup && popup->ActiveSelf()) MenuManager::HidePanel(*popup);
}

} // namespace game
