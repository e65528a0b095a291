/*
 * Opens a machine or garden once its pad is paid. SetUp hides the object and reopens it silently
 * if the price was met before, while Complete calls Unlock with the full show. Both go through
 * Unlock, and the object's active state serves as the unlocked flag.
 */
#include "game/production/Unlocker.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Particles.h"
#include "game/core/QuestHooks.h"
#include "game/core/Screens.h"
#include "game/core/Seam.h"
#include "game/core/SoundPlayer.h"
#include "game/production/GardenController.h"
#include "game/production/MachineBehaviour.h"

namespace game {

// Hidden first, because Unlock does nothing for an active object. A remainder below one unit, such
// as 0.4, counts as paid.
void Unlocker::SetUp() {
  if (auto* object = UnlockObject.Get()) object->SetActive(false);
  if (RemainingAmount() < 1.0f) Unlock(false);
  DrawCost();
}

bool Unlocker::IsUnlocked() const {
  const auto* object = UnlockObject.Get();
  return object && object->ActiveSelf();
}

void Unlocker::Unlock(bool showMsg) {
  auto* object = UnlockObject.Get();
  if (!object || object->ActiveSelf()) return;
  const engine::Services& services = Services();
  // Shown first: a garden reads its stored timer when it wakes, and only then takes a new date.
  object->SetActive(true);
  if (auto* panel = LockedPanel.Get()) panel->SetActive(false);
  // A silent reopening stops here, so a garden keeps its stored timer and no quest is told again.
  if (!showMsg) return;
  auto* quests = Seam<QuestHooks>(services);
  if (Machine) {
    Machine->SetUnlocked(true);
    if (quests) quests->UpdateUnlockQuest(Machine->Def.MachineID);
  } else if (Garden) {
    if (quests) quests->UpdateUnlockQuest(Garden->GardenID());
    // An opening at 12:00:00 sets 12:00:15.
    Garden->SetResetDate(engine::FormatStamp(services.Clock().Now().AddSeconds(FirstGrowSeconds)));
  }
  // Starts almost invisible; OutBack overshoots full size slightly before settling.
  object->LocalScale = glm::vec3(0.01f);
  services.Tweens().Scale(*object, glm::vec3(1.0f), PopSeconds).SetEase(engine::Ease::OutBack);
  if (auto* ui = Seam<Screens>(services)) ui->ShowMessagePanel(UnlockMessage, glm::vec4(1.0f));
  if (auto* particles = Seam<Particles>(services)) particles->CloudBurst(object->Position(), 2.0f);
  if (auto* sound = Seam<SoundPlayer>(services)) sound->PlaySound(SoundEnum::Unlock);
}

} // namespace game
