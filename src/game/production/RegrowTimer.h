#pragma once
// The regrowth timer a garden or a tree keeps: the stored date stamp "<id>ResetDate" at which it
// is ripe again (empty: ripe), and the moment it reads as, kept in memory so the per-frame
// questions neither parse nor allocate. Every write goes through here, so the two agree.
//
// Stamps are local wall-clock time ("yyyy-MM-dd HH:mm:ss", whole seconds), so regrowth goes on
// while the game is closed. A stored stamp that does not read (a damaged save) counts as ripe,
// with a warning naming the key. The device's clock may go back: a moment more than the longest
// regrowth ahead is read, and stored, as now plus that regrowth (GameManagerBase::SettledReturn),
// so the timer waits at most its own length and never ripens early; nothing shown is ever negative.
#include "engine/scene/Services.h"
#include "engine/time/DateTime.h"
#include "game/core/StoredProperty.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace game {

// R: the reset seconds shortened by the skin's production-speed stat, in seconds, not rounded.
float RegrowSeconds(const engine::Services& services, int resetSeconds);

// The longest regrowth an owner of `resetSeconds` can start: R, or the reset seconds themselves
// when the stat shortens it, since the stat may have been lower when the running wait began.
double LongestRegrowSeconds(const engine::Services& services, int resetSeconds);

class RegrowTimer {
public:
  // Reads the stored stamp of that owner; `longestSeconds` (>= 0) is the longest wait the owner can
  // set, the bound of the clock rule.
  void Load(const engine::Services& services, std::string_view ownerId, double longestSeconds);
  // The clock rule on the moment: one more than the longest wait ahead of now is stored as now plus
  // that wait. Called as the owner starts and every frame it waits, so a clock set back while the
  // game runs is settled before the next stop.
  void Settle(const engine::Services& services);

  bool IsRipe() const { return !_moment.has_value(); }
  std::optional<engine::DateTime> Moment() const { return _moment; }
  // The stored text as last read or written, as `state` and the farmer read it.
  const std::string& Stamp() const { return _stampText; }

  void Clear(const engine::Services& services);
  // Ripe again `seconds` from now, stored as a whole-second stamp; a wait longer than the longest
  // known raises it.
  void SetFromNow(const engine::Services& services, double seconds);
  // A stamp from outside (the unlock pad); one that does not read clears the timer.
  void SetStamp(const engine::Services& services, std::string_view stamp);

  // True once the stored moment has come.
  bool HasCome(const engine::Services& services) const;
  // Seconds from now to the moment, read by the clock rule: from 0 (ripe, or the moment passed) to
  // the longest wait.
  double SecondsLeft(const engine::Services& services) const;
  // 1 - SecondsLeft / regrow: how far the regrowth has come, from 0 to 1 (0 too while a wait longer
  // than the regrowth runs, the stat having risen since it began).
  float Progress(const engine::Services& services, float regrowSeconds) const;
  // Writes the countdown into the label: "hh:mm:ss", the days before it from a day on
  // (Utilities::FormatCountdown); no allocation.
  void DrawCountdown(const engine::Services& services, engine::Text& text) const;

private:
  engine::TimeSpan Left(const engine::Services& services) const;

  std::string _ownerId;
  engine::TimeSpan _longest;
  std::optional<engine::DateTime> _moment;
  std::string _stampText;
  StoredPattern<std::string> _stamp{"", "ResetDate"};
};

} // namespace game
