/*
 * Turns a stored date stamp into a countdown measured against the clock. Load reads the stamp once
 * and keeps both its text and its parsed moment, which the per-frame questions then use. SetStamp
 * and Clear change text, moment and store together, and Settle and SetFromNow write through
 * SetStamp. Load has to come first, since the writes assert an owner id and the clock rule needs
 * the longest wait that Load sets.
 */
#include "game/production/RegrowTimer.h"

#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "game/core/GameManagerBase.h"
#include "game/core/Utilities.h"
#include "game/economy/StatManager.h"

#include <algorithm>
#include <cassert>

namespace game {

// A stat of 0.25 turns 120 reset seconds into 90; without the manager or the stat, percent stays 0
// and the full 120 remain.
float RegrowSeconds(const engine::Services& services, int resetSeconds) {
  float percent = 0.0f;
  if (auto* stats = StatManager::Instance(services))
    if (const Stat* stat = stats->GetStat(StatEnum::Skin_ProductionSpeed)) percent = stat->PercentValue(services);
  return (1.0f - percent) * static_cast<float>(resetSeconds);
}

double LongestRegrowSeconds(const engine::Services& services, int resetSeconds) {
  return std::max(static_cast<double>(resetSeconds), static_cast<double>(RegrowSeconds(services, resetSeconds)));
}

void RegrowTimer::Load(const engine::Services& services, std::string_view ownerId, double longestSeconds) {
  assert(longestSeconds >= 0.0 && "a regrowth lasts no less than nothing");
  _ownerId.assign(ownerId);
  _longest = engine::TimeSpan::FromSeconds(longestSeconds);
  _stampText = _stamp.Get(services, _ownerId);
  const std::string& stamp = _stampText;
  _moment.reset();
  if (stamp.empty()) return;
  _moment = engine::ParseStamp(stamp);
  if (!_moment)
    engine::LogWarning("{}: the stored date \"{}\" does not read; the timer counts as ripe", _stamp.Key(_ownerId),
                       stamp);
}

// With a longest wait of 120 s at 12:00:00, a moment of 13:00:00 becomes 12:02:00. A moment within
// bounds comes back equal and returns before the log and the write, which keeps the per-frame call
// cheap.
void RegrowTimer::Settle(const engine::Services& services) {
  if (!_moment) return;
  const engine::DateTime settled = GameManagerBase::SettledReturn(*_moment, services.Clock().Now(), _longest);
  if (settled == *_moment) return;
  const std::string stamp = engine::FormatStamp(settled);
  engine::LogInfo("{}: \"{}\" is more than the longest regrowth ahead (the clock went back); \"{}\" now",
                  _stamp.Key(_ownerId), _stampText, stamp);
  SetStamp(services, stamp);
}

void RegrowTimer::Clear(const engine::Services& services) {
  assert(!_ownerId.empty() && "a regrowth timer is written only after its owner loaded it");
  _moment.reset();
  _stampText.clear();
  _stamp.Set(services, _ownerId, _stampText);
}

void RegrowTimer::SetFromNow(const engine::Services& services, double seconds) {
  // Raised before the stamp is set; otherwise Settle and Left would cut a longer wait down to the
  // old bound.
  _longest = std::max(_longest, engine::TimeSpan::FromSeconds(seconds));
  SetStamp(services, engine::FormatStamp(services.Clock().Now().AddSeconds(seconds)));
}

void RegrowTimer::SetStamp(const engine::Services& services, std::string_view stamp) {
  assert(!_ownerId.empty() && "a regrowth timer is written only after its owner loaded it");
  // The moment is parsed back from the text, so memory holds the same whole-second value that a
  // later Load would read.
  _moment = engine::ParseStamp(stamp);
  _stampText.assign(_moment ? stamp : std::string_view());
  _stamp.Set(services, _ownerId, _stampText);
}

// False for a timer already ripe, so a caller that clears on true does so once per wait.
bool RegrowTimer::HasCome(const engine::Services& services) const {
  return _moment && *_moment <= services.Clock().Now();
}

// Applies the clock rule without storing the result. One reading of the clock serves both the rule
// and the subtraction, and a moment already past gives zero.
engine::TimeSpan RegrowTimer::Left(const engine::Services& services) const {
  if (!_moment) return {};
  const engine::DateTime now = services.Clock().Now();
  const engine::TimeSpan left = GameManagerBase::SettledReturn(*_moment, now, _longest) - now;
  return std::max(left, engine::TimeSpan{});
}

double RegrowTimer::SecondsLeft(const engine::Services& services) const { return Left(services).TotalSeconds(); }

float RegrowTimer::Progress(const engine::Services& services, float regrowSeconds) const {
  // A regrowth of no length counts as complete, which also avoids dividing by zero. With 30 of 90
  // seconds left the result is about 0.67; with 120 left of 90 it would be negative and clamps to
  // 0.
  if (regrowSeconds <= 0.0f) return 1.0f;
  return std::clamp(1.0f - static_cast<float>(SecondsLeft(services) / regrowSeconds), 0.0f, 1.0f);
}

void RegrowTimer::DrawCountdown(const engine::Services& services, engine::Text& text) const {
  if (!_moment) return;
  const std::string shown = Utilities::FormatCountdown(Left(services));
  if (text.text != shown) text.text.assign(shown);
}

} // namespace game
