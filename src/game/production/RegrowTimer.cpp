/*
 * Keeps a regrowth deadline in three forms: the stored stamp, its text in memory and the parsed
 * moment the queries use. Load must come first, since it sets the owner id that the writes build
 * their key from. A missing moment means ripe, so a passed deadline still counts as growing until
 * Clear is called.
 */
#include "game/production/RegrowTimer.h"

#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "game/economy/StatManager.h"

#include <cassert>
#include <cstdio>

namespace game {

// The stat is a fraction: 0.25 on 600 s gives 450 s. Without the manager or the stat, the full
// time stands.
float RegrowSeconds(const engine::Services& services, int resetSeconds) {
  float percent = 0.0f;
  if (auto* stats = StatManager::Instance(services))
    if (const Stat* stat = stats->GetStat(StatEnum::Skin_ProductionSpeed)) percent = stat->PercentValue(services);
  return (1.0f - percent) * static_cast<float>(resetSeconds);
}

void RegrowTimer::Load(const engine::Services& services, std::string_view ownerId) {
  _ownerId.assign(ownerId);
  _stampText = _stamp.Get(services, _ownerId);
  const std::string& stamp = _stampText;
  _moment.reset();
  if (stamp.empty()) return;
  _moment = engine::ParseStamp(stamp);
  if (!_moment)
    engine::LogWarning("{}: the stored date \"{}\" does not read; the timer counts as ripe", _stamp.Key(_ownerId),
                       stamp);
}

void RegrowTimer::Clear(const engine::Services& services) {
  assert(!_ownerId.empty() && "a regrowth timer is written only after its owner loaded it");
  _moment.reset();
  _stampText.clear();
  _stamp.Set(services, _ownerId, _stampText);
}

void RegrowTimer::SetFromNow(const engine::Services& services, double seconds) {
  // Going through the text drops the fraction of a second, so the moment in memory equals the one
  // a later Load would read.
  SetStamp(services, engine::FormatStamp(services.Clock().Now().AddSeconds(seconds)));
}

void RegrowTimer::SetStamp(const engine::Services& services, std::string_view stamp) {
  assert(!_ownerId.empty() && "a regrowth timer is written only after its owner loaded it");
  _moment = engine::ParseStamp(stamp);
  _stampText.assign(_moment ? stamp : std::string_view());
  _stamp.Set(services, _ownerId, _stampText);
}

bool RegrowTimer::HasCome(const engine::Services& services) const {
  return _moment && *_moment <= services.Clock().Now();
}

double RegrowTimer::SecondsLeft(const engine::Services& services) const {
  return _moment ? (*_moment - services.Clock().Now()).TotalSeconds() : 0.0;
}

// With 150 s left of 600 the result is 0.75. It passes 1 once the moment is over, and a time of
// zero or less counts as finished, which avoids the division.
float RegrowTimer::Progress(const engine::Services& services, float regrowSeconds) const {
  if (regrowSeconds <= 0.0f) return 1.0f;
  return 1.0f - static_cast<float>(SecondsLeft(services) / regrowSeconds);
}

// A ripe timer leaves the label's old text in place. With 26 hours and 5 minutes left, it reads
// "02:05:00".
void RegrowTimer::DrawCountdown(const engine::Services& services, engine::Text& text) const {
  if (!_moment) return;
  const engine::TimeSpan left = *_moment - services.Clock().Now();
  char buffer[16];
  const int length =
      std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", left.Hours(), left.Minutes(), left.Seconds());
  text.text.assign(buffer, static_cast<size_t>(length));
}

} // namespace game
