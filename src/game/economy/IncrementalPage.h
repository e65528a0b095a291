#pragma once
// The upgrades page: its rows and the badge on its menu button.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "game/content/StatEnum.h"

#include <vector>

namespace game {

class IncrementalElement;
struct Resource;

class IncrementalPage : public engine::Singleton<IncrementalPage> {
public:
  std::vector<IncrementalElement*> elements;
  engine::Ref<engine::SceneObject> CanBuyIndicator;

  void Start() override;

  IncrementalElement* GetElement(game::StatEnum statEnum) const;
  void OnPageOpen();
  void SetElements();
  // The argument is ignored: any wallet change may change what can be bought.
  void SetCanBuyIndicator(Resource* resource);
  bool BadgeShown() const { return _badgeShown; }

private:
  bool _badgeShown = false;
};

} // namespace game
