#include "game/economy/ResourceManager.h"

#include "game/progression/QuestManager.h"

#include <cmath>

namespace game {

namespace {
bool IsFieldCrop(std::string_view id) { return id == "Wheat" || id == "Lavender" || id == "SunFlower"; }
} // namespace

// The amounts are read when the wallet wakes, so every other component's Start sees them.
void ResourceManager::Awake() { ReadStored(); }

void ResourceManager::Start() {}

void ResourceManager::ReadStored() {
  for (size_t i = 0; i < Resources.size() && i < 3; ++i) Store().SetInt(Resources[i]->ID + "Unlocked", 1);
  for (Resource* r : Resources) {
    r->Unlocked = Store().GetInt(r->ID + "Unlocked", 0) == 1;
    r->Count = Store().GetFloat(r->ID, 0.0f);
  }
}

void ResourceManager::StoreAmounts() {
  for (Resource* r : Resources) Store().SetFloat(r->ID, r->Count);
}

Resource* ResourceManager::GetResource(std::string_view id) const {
  for (Resource* r : Resources)
    if (r->ID == id) return r;
  return nullptr;
}

void ResourceManager::AddResource(std::string_view id, float count, bool isCollectedInGame) {
  Resource* r = GetResource(id);
  if (r) {
    if (!r->Unlocked) {
      r->Unlocked = true;
      Store().SetInt(r->ID + "Unlocked", 1);
    }
    count = std::ceil(count);
    bool counts;
    if (!isCollectedInGame) {
      r->Count += count;
      counts = !IsFieldCrop(r->ID);
    } else {
      r->CollectedInGame += count;
      counts = IsFieldCrop(r->ID);
    }
    if (counts)
      if (auto* quests = QuestManager::Instance()) quests->UpdateCollectQuest(r, static_cast<int>(count));
  }
  StoreAmounts();
  ResourceChanged.Invoke(r);
}

void ResourceManager::SpendResource(std::string_view id, float count) {
  Resource* r = GetResource(id);
  if (r) r->Count -= count;
  StoreAmounts();
  ResourceChanged.Invoke(r);
}

void ResourceManager::UnlockResource(std::string_view id) {
  Resource* r = GetResource(id);
  if (r) {
    r->Unlocked = true;
    Store().SetInt(r->ID + "Unlocked", 1);
  }
  StoreAmounts();
  ResourceChanged.Invoke(r);
}

void ResourceManager::ClearCollectedResourcesInGameArea() {
  for (Resource* r : Resources) r->CollectedInGame = 0.0f;
}

} // namespace game
