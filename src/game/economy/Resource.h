#pragma once
// The record of one kind of resource. Records are made once per run of the game from content and
// shared by reference; they outlive scene loads but not a restart. Only Count and Unlocked are
// stored (by the wallet).
#include "engine/store/KeyValueStore.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

struct Resource {
  std::string ID;
  std::string Name;
  std::string Description;
  // The icon: a named sprite drawn in IconColor.
  std::string IconSprite;
  glm::vec4 IconColor{1.0f};
  float Count = 0.0f;
  // Harvested during the current field trip; emptied by the crop's storage pile.
  float CollectedInGame = 0.0f;
  // Set on entering a field, read and cleared by the next start of the game scene.
  bool StartFromFieldEnter = false;
  bool Unlocked = false;
  float BaseSellPrice = 0.0f;

  // The stored price, or the base price while none was ever stored.
  float SellPrice(engine::KeyValueStore& store) const { return store.GetFloat(ID + "_SellPrice", BaseSellPrice); }
  void SetSellPrice(engine::KeyValueStore& store, float price) const { store.SetFloat(ID + "_SellPrice", price); }
};

// A reward line: what and how much.
struct ResourceClaimed {
  Resource* _Resource = nullptr;
  float _Count = 0.0f;
};

} // namespace game
