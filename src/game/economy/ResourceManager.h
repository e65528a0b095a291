#pragma once
// The wallet: the one place where amounts are added, spent and unlocked. It keeps the amounts in
// the records and writes all of them at every change, then raises ResourceChanged.
#include "engine/scene/Event.h"
#include "engine/scene/Singleton.h"
#include "game/economy/Resource.h"

#include <string_view>
#include <vector>

namespace game {

class ResourceManager : public engine::Singleton<ResourceManager> {
public:
  std::vector<Resource*> Resources;
  // Carries the changed record, or null when the id matched none.
  engine::Event<Resource*> ResourceChanged;

  void Awake() override;
  void Start() override;

  Resource* GetResource(std::string_view id) const;
  // The count is raised to the next whole number. Field crops count for collect quests when
  // harvested (isCollectedInGame), every other resource when it reaches the wallet.
  void AddResource(std::string_view id, float count, bool isCollectedInGame);
  // No balance check: callers compare Count with the price first.
  void SpendResource(std::string_view id, float count);
  void UnlockResource(std::string_view id);
  void ClearCollectedResourcesInGameArea();

private:
  void ReadStored();
  void StoreAmounts();
};

} // namespace game
