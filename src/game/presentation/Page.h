#pragma once
// One footer entry and what it shows. Locked until its stored flag "PageIndex<index>" is 1,
// unless UnlockAtStart.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/StoredProperty.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

struct Page {
  int index = 0;
  std::string pageName;
  bool UnlockAtStart = false;
  std::vector<engine::Ref<engine::SceneObject>> PageObjects;
  std::vector<std::function<void()>> OnPageOpenEvents;
  std::string LockAlertText;

  bool isUnlocked(const engine::Services& services) const;
  // Permanent: stores the flag.
  void UnlockPage(const engine::Services& services) const;

private:
  StoredPattern<bool> _unlocked{"PageIndex", "", false};
};

} // namespace game
