#include "game/field/FarmManager.h"

#include "engine/haptics/Haptics.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "game/core/EX_GameManager.h"
#include "game/core/GameManagerBase.h"
#include "game/core/HapticFeedback.h"
#include "game/core/MenuPages.h"
#include "game/core/QuestHooks.h"
#include "game/core/Resource.h"
#include "game/core/Screens.h"
#include "game/core/Seam.h"
#include "game/core/SoundPlayer.h"
#include "game/core/Utilities.h"
#include "game/core/WhileAlive.h"
#include "game/economy/ResourceManager.h"
#include "game/field/FarmController.h"
#include "game/field/VehicleChoice.h"

#include <algorithm>
#include <cassert>

namespace game {

namespace {

// The field's regrowth moment read by the clock rule against now.
engine::DateTime SettledMoment(const FarmController& field, engine::DateTime moment, engine::DateTime now) {
  return GameManagerBase::SettledReturn(moment, now, engine::TimeSpan::FromSeconds(field.RegrowSeconds()));
}

} // namespace

// The upper bound is the last index of Farms, so a stored 5 with three fields reads as 2. With no
// fields the bound is held at 0 instead of −1, which keeps the range valid.
int FarmManager::FarmLevel() const {
  return _farmLevel.GetWithin(Services(), Def.FarmIndex, {.Max = std::max(0, static_cast<int>(Farms.size()) - 1)});
}

FarmController* FarmManager::CurrentFarmController() const {
  if (Farms.empty()) return nullptr;
  return Farms[static_cast<size_t>(FarmLevel())];
}

float FarmManager::GetCurrentUpgradeCost() const {
  const size_t level = static_cast<size_t>(FarmLevel());
  return level < Def.UpgradeCosts.size() ? Def.UpgradeCosts[level] : 0.0f;
}

bool FarmManager::HasHarvester() const {
  // Without harvester types nothing could drive in; content always lists some.
  return Vehicles && !Vehicles->Cars.empty() &&
         CarIsOwned(Services(), *Vehicles, CurrentCarIndex(Services(), *Vehicles));
}

bool FarmManager::CarIsGoodEnough() const {
  if (!HasHarvester()) return false;
  const int car = CurrentCarIndex(Services(), *Vehicles);
  return Vehicles->Cars[static_cast<size_t>(car)].CarLevel >= Def.ReqCarLevel;
}

std::string FarmManager::CountdownText() const {
  if (!_waiting || !_resetMoment) return {};
  const FarmController* field = CurrentFarmController();
  const engine::DateTime now = Services().Clock().Now();
  // By the clock rule, so the figure is right before the next frame settles the stored moment.
  const engine::DateTime moment = field ? SettledMoment(*field, *_resetMoment, now) : *_resetMoment;
  return Utilities::FormatCountdown(moment - now);
}

bool FarmManager::HasNextLevel() const { return FarmLevel() < static_cast<int>(Farms.size()) - 1; }

void FarmManager::SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (auto* o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

void FarmManager::Start() {
  // The crop's pile and its 1000-unit limit come with the base's storage.
  SetUI(1);
  SetShown(UpgradeArea, HasNextLevel());
  canUpgrade = HasNextLevel();
  if (auto* gm = EX_GameManager::Instance(Services())) Listen(gm->CarChanged, [this](int car) { SetUI(car); });
}

void FarmManager::SetUI(int) {
  FarmController* field = CurrentFarmController();
  _waiting = false;
  _resetMoment.reset();
  if (!CarIsGoodEnough()) {
    for (const auto& part : FarmUIContent) SetShown(part, false);
    SetShown(ReqCarUI, true);
    // Any harvester will do for a farm of the first level; the others say which level.
    if (auto* t = ReqCarText.Get())
      t->text = Def.ReqCarLevel > 0 ? "NEEDS A LEVEL " + std::to_string(Def.ReqCarLevel + 1) : std::string("NEEDS A");
    return;
  }
  for (const auto& part : FarmUIContent) SetShown(part, true);
  SetShown(ReqCarUI, false);
  if (auto* t = FarmNameText.Get()) t->text = Def.FarmID;
  if (auto* t = FarmLevelText.Get()) t->text = "LEVEL " + std::to_string(FarmLevel() + 1);
  if (auto* icon = FarmIcon.Get(); icon && CropResource) {
    icon->Sprite = CropResource->IconSprite;
    icon->color = CropResource->IconColor;
  }
  if (auto* bar = FarmPercentImage.Get()) bar->FillAmount = field ? std::clamp(field->GetCropPercent(), 0.0f, 1.0f) : 0.0f;

  _waiting = field && field->IsResetting();
  if (_waiting) {
    _resetMoment = field->SettleResetTime();
    if (!_resetMoment) engine::LogWarning("{}: the regrowth moment \"{}\" does not read; the field waits", Def.FarmID, field->ResetTime());
  }
  SetShown(ResetRWButton, _waiting);
  if (auto* t = FarmResetTimeText.Get()) {
    // Right from the pop-up's first frame.
    if (_waiting) t->text = CountdownText();
    SetShown(t->Object().SelfRef(), _waiting);
  }
  SetShown(FarmPercentImageParent, !_waiting);
  SetShown(UpgradeArea, HasNextLevel());
}

void FarmManager::Update() {
  DetailSaver.Update();
  if (!_waiting || !_resetMoment) return;
  FarmController* field = CurrentFarmController();
  const engine::DateTime now = Services().Clock().Now();
  // The clock went back: the stored moment is settled at once, panel up or not (a rare store write).
  if (field && SettledMoment(*field, *_resetMoment, now) != *_resetMoment) _resetMoment = field->SettleResetTime();
  engine::Text* text = FarmResetTimeText.Get();
  if (!_resetMoment || !text || !text->Object().ActiveInHierarchy()) return;
  // The countdown stays within the short-string buffer, so a frame allocates nothing.
  const std::string left = Utilities::FormatCountdown(*_resetMoment - now);
  if (text->text != left) text->text = left;
  if (*_resetMoment <= now) ResetFarm();
}

void FarmManager::ResetFarm() {
  if (auto* field = CurrentFarmController()) field->ResetFarm();
  SetUI(1);
}

void FarmManager::UpgradeFarm() {
  if (FarmLevel() >= static_cast<int>(Def.UpgradeCosts.size()) - 1) return;
  SetFarmLevel(FarmLevel() + 1);
  if (auto* field = CurrentFarmController()) {
    field->InitFarm();
    // Fills the new field, clears its timer and writes its detail files.
    field->ResetFarm();
  }
  SetUI(1);
  if (auto* quests = Seam<QuestHooks>(Services())) quests->UpdateUpgradeQuest(Def.FarmID, FarmLevel());

  canUpgrade = false;
  SetShown(UpgradeArea, false);
  // The farmer steps off the pad before it takes the next level's price.
  Upgraded.Invoke();
  HapticFeedback::RigidImpact(Services().Haptics());
  if (auto* sound = Seam<SoundPlayer>(Services())) sound->PlaySound(SoundEnum::Upgrade);

  Services().Delays().After(
      1.0, engine::TimeBase::Game,
      [this] {
        SetShown(UpgradeArea, HasNextLevel());
        canUpgrade = true;
        auto* area = UpgradeArea.Get();
        if (!area || !area->ActiveSelf()) return;
        UpgradeReopened.Invoke();
      },
      engine::RefOf<engine::Component>(this));
}

void FarmManager::GoToFarm() {
  FarmController* field = CurrentFarmController();
  if (!field || field->IsResetting() || !CarIsGoodEnough()) return;
  auto* gm = EX_GameManager::Instance(Services());
  if (!gm || !gm->isInBase) return;
  HapticFeedback::RigidImpact(Services().Haptics());
  gm->CurrentFarm = this;
  gm->GoToFarm();
  if (auto* ui = Seam<Screens>(Services())) ui->ActivateFooterButtons(false);
}

void FarmManager::OpenGarage() {
  if (auto* menu = Seam<MenuPages>(Services())) menu->SelectPage(GaragePageIndex);
}

void FarmManager::ResetFarmRW() {
  if (auto* ui = Seam<Screens>(Services()))
    ui->ShowFarmResetPopup(WhileAlive(*this, [](FarmManager& farm) { farm.ResetFarmComplete(); }),
                           WhileAlive(*this, [](FarmManager& farm) { farm.ResetFarmGemComplete(); }));
}

void FarmManager::ResetFarmGemComplete() {
  auto* wallet = ResourceManager::Instance(Services());
  // The record is null when there is no wallet, so the check below also guards the wallet calls
  // after it.
  const Resource* gems = wallet ? wallet->GetResource("Gem") : nullptr;
  // The pop-up offers this only from 25 gems; a second press in the same frame must not reset for free.
  if (!gems || gems->Count < ResetGemCost) return;
  wallet->SpendResource("Gem", ResetGemCost);
  ResetFarm();
}

void FarmManager::ResetFarmComplete() {
  ResetFarm();
  if (auto* ui = Seam<Screens>(Services())) ui->HideFarmResetPopup();
}

void FarmManager::OnApplicationQuit() {
  // A field entered in this load is written whatever the record says; another only if its files
  // are behind (a write that failed).
  if (!SaveOnQuit) {
    DetailSaver.SaveIfBehind();
    return;
  }
  DetailSaver.SaveDetailLayer();
  if (CropResource) CropResource->StartFromFieldEnter = false;
}

void FarmManager::OnApplicationFocus(bool focused) {
  if (focused) return;
  auto* gm = EX_GameManager::Instance(Services());
  if (gm && gm->CurrentFarm == this && !gm->isInBase) DetailSaver.SaveDetailLayer();
}

} // namespace game
