#pragma once
// The regrowth timer a garden or a tree keeps: the stored date stamp "<id>ResetDate" at which it
// is ripe again (empty: ripe), and the moment it reads as, kept in memory so the per-frame
// questions neither parse nor allocate. Every write goes through here, so the two agree.
//
// Stamps are local wall-clock time ("yyyy-MM-dd HH:mm:ss", whole seconds), so regrowth goes on
// while the game is closed. A stored stamp that does not read (a damaged save) counts as ripe,
// with a warning naming the key.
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

class RegrowTimer {
public:
  // Reads the stored stamp of that owner.
  void Load(const engine::Services& services, std::string_view ownerId);

  bool IsRipe() const { return !_moment.has_value(); }
  std::optional<engine::DateTime> Moment() const { return _moment; }
  // The stored text as last read or written, as `state` and the farmer read it.
  const std::string& Stamp() const { return _stampText; }

  void Clear(const engine::Services& services);
  // Ripe again `seconds` from now, stored as a whole-second stamp.
  void SetFromNow(const engine::Services& services, double seconds);
  // A stamp from outside (the unlock pad); one that does not read clears the timer.
  void SetStamp(const engine::Services& services, std::string_view stamp);

  // True once the stored moment has come.
  bool HasCome(const engine::Services& services) const;
  // Seconds from now to the moment; 0 when ripe.
  double SecondsLeft(const engine::Services& services) const;
  // 1 - SecondsLeft / regrow: how far the regrowth has come; not clamped.
  float Progress(const engine::Services& services, float regrowSeconds) const;
  // Writes the countdown "hh:mm:ss" into the label (hours without the days); no allocation.
  void DrawCountdown(const engine::Services& services, engine::Text& text) const;

private:
  std::string _ownerId;
  std::optional<engine::DateTime> _moment;
  std::string _stampText;
  StoredPattern<std::string> _stamp{"", "ResetDate"};
};

} // namespace game
