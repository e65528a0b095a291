/*
 * Drives a bed from ripe through cut to regrowing. CheckComplete starts the timer once every crop
 * is cut; Update then redraws the countdown and passes the timer's progress to the crops until the
 * time has come, and clearing the timer makes the bed ripe. SkipRWComplete reaches the same end
 * early. Ripeness lives in the timer alone, so Awake has to load it before Start or the unlock pad
 * uses it.
 */
#include "game/production/GardenController.h"

#include "engine/tween/TweenManager.h"
#include "game/core/Resource.h"
#include "game/core/Screens.h"
#include "game/core/Seam.h"
#include "game/core/WhileAlive.h"
#include "game/production/GardenCrop.h"
#include "game/production/Unlocker.h"

#include <algorithm>

namespace game {

void GardenController::SetResetDate(std::string_view stamp) {
  _timer.SetStamp(Services(), stamp);
  if (IsRipe()) DrawRipe();
  SetCropsAnim();
}

// The game:: prefix reaches the free function; the bare name would find this member.
float GardenController::RegrowSeconds() const { return game::RegrowSeconds(Services(), Def.ResetSeconds); }

int GardenController::CropsCut() const {
  return static_cast<int>(
      std::count_if(Crops.begin(), Crops.end(), [](const GardenCrop* c) { return c->IsCollected(); }));
}

// Cut crops are passed over because a growth above 0 would show their plants again in a half-cut
// bed.
void GardenController::SetCropsAnim() {
  float growth = 1.0f;
  if (!IsRipe()) growth = _timer.Progress(Services(), RegrowSeconds());
  for (GardenCrop* crop : Crops)
    if (!crop->IsCollected()) crop->SetGrowTime(growth);
}

void GardenController::CheckComplete() {
  // Without the empty test a bed with no crops would count as fully cut, 0 of 0, and start
  // regrowing.
  if (Crops.empty() || CropsCut() != static_cast<int>(Crops.size())) return;
  _timer.SetFromNow(Services(), RegrowSeconds());
  if (auto* text = TimerText.Get()) _timer.DrawCountdown(Services(), *text);
  // The crops count as standing again from here; the running timer is what keeps them from being
  // cut while they grow.
  for (GardenCrop* crop : Crops) {
    crop->SetIsCollected(false);
    crop->SetGrowTime(0.0f);
  }
}

void GardenController::SkipRWBtn() {
  if (auto* ui = Seam<Screens>(Services()))
    ui->ShowSkipPopup(Object(), "SKIP GROW TIME", SkipCountText, GardenResource,
                      WhileAlive(*this, [](GardenController& garden) { garden.SkipRWComplete(); }));
}

void GardenController::SkipRWComplete() {
  _timer.Clear(Services());
  DrawRipe();
  engine::TweenManager& tweens = Services().Tweens();
  for (GardenCrop* crop : Crops) {
    if (crop->IsCollected()) continue;
    crop->SetGrowTime(1.0f);
    // Finishing a running tween first lets the relative pulse start from a settled size: up by 0.1
    // in 0.125 s, then back in the same time.
    tweens.Complete(crop->Object());
    tweens.Scale(crop->Object(), glm::vec3(0.1f), 0.125).SetRelative().SetLoops(2, engine::LoopType::Yoyo);
  }
  if (auto* ui = Seam<Screens>(Services())) ui->HideSkipPopup();
}

// Before any Start, so the unlock pad may set the date from its own. The unlock's first growth is
// one of the waits the bed can be given.
void GardenController::Awake() {
  _timer.Load(Services(), Def.GardenID,
              std::max(LongestRegrowSeconds(Services(), Def.ResetSeconds), Unlocker::FirstGrowSeconds));
}

void GardenController::Start() {
  const engine::Services& services = Services();
  _timer.Settle(services);
  if (_timer.HasCome(services)) _timer.Clear(services);
  DrawIcon();
  if (auto* skip = SkipButton.Get()) skip->SetActive(false);
  // Drawn before the check below, which may start a regrowth whose countdown then replaces
  // "COLLECT".
  if (IsRipe()) DrawRipe();
  // Every crop stored as cut with no regrowth under way: the stop came between the last cut and
  // the regrowth's start.
  if (IsRipe()) CheckComplete();
  SetCropsAnim();
  _started = true;
}

// An enable before Start is skipped, as the timer is not settled yet; a later one brings the crops
// up to the time that passed while the bed was off.
void GardenController::OnEnable() {
  if (_started) SetCropsAnim();
}

void GardenController::Update() {
  if (IsRipe()) return;
  const engine::Services& services = Services();
  _timer.Settle(services);
  if (auto* text = TimerText.Get()) _timer.DrawCountdown(services, *text);
  if (auto* fill = TimerImage.Get()) fill->FillAmount = _timer.Progress(services, RegrowSeconds());
  if (_timer.HasCome(services)) {
    _timer.Clear(services);
    DrawRipe();
  } else if (auto* skip = SkipButton.Get()) {
    if (!skip->ActiveSelf()) skip->SetActive(true);
  }
  // In the frame the time comes, the timer is already cleared here, so the crops get a growth of
  // exactly 1.
  SetCropsAnim();
}

void GardenController::DrawRipe() {
  if (auto* fill = TimerImage.Get()) fill->FillAmount = 1.0f;
  if (auto* text = TimerText.Get()) text->text = "COLLECT";
  if (auto* skip = SkipButton.Get()) skip->SetActive(false);
}

void GardenController::DrawIcon() {
  if (auto* icon = ResourceImage.Get(); icon && GardenResource) {
    icon->Sprite = GardenResource->IconSprite;
    icon->color = GardenResource->IconColor;
  }
}

} // namespace game
