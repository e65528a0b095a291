#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace game {

// A window that describes an item by name.
class ItemDescription : public engine::Component {
public:
  bool windowIsActive = false;
  std::string shownItem;
  void ShowDescription(const std::string& itemName) {
    shownItem = itemName;
    windowIsActive = true;
    Object().SetActive(true);
  }
};

} // namespace game
