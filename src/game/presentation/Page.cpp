#include "game/presentation/Page.h"

#include <string>

namespace game {

bool Page::isUnlocked(const engine::Services& services) const {
  // A page index is a few digits: the text stays in the string's own buffer.
  return _unlocked.Get(services, std::to_string(index)) || UnlockAtStart;
}

void Page::UnlockPage(const engine::Services& services) const { _unlocked.Set(services, index, true); }

} // namespace game
