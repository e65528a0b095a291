#pragma once
// The record of one kind of resource. Records are made once per run of the game from content and
// shared by reference; they outlive scene loads but not a restart. Count, CollectedInGame and
// Unlocked are stored (by the wallet).
#include "engine/scene/Services.h"
#include "game/core/StoredProperty.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

struct Resource {
  std::string ID;
  std::string Name;
  std::string Description;
  // The icon: the sprite "icon:<ID>", a picture in its own colours. IconColor tints what stands in
  // for it where no picture is drawn.
  std::string IconSprite;
  glm::vec4 IconColor{1.0f};
  float Count = 0.0f;
  // Harvested during the current field trip; emptied by the crop's storage pile. Stored with every
  // change, so a run killed midway or on its end panel keeps its harvest for the pile.
  float CollectedInGame = 0.0f;
  // Set on entering a field, read and cleared by the next start of the game scene.
  bool StartFromFieldEnter = false;
  bool Unlocked = false;
  float BaseSellPrice = 0.0f;

  // Stored state under the id. The wallet alone reads and writes the amount and the unlock.
  float StoredCount(const engine::Services& s) const { return _count.Get(s, ID); }
  void SetStoredCount(const engine::Services& s, float count) const { _count.Set(s, ID, count); }
  float StoredCollectedInGame(const engine::Services& s) const { return _collectedInGame.Get(s, ID); }
  void SetStoredCollectedInGame(const engine::Services& s, float count) const { _collectedInGame.Set(s, ID, count); }
  bool StoredUnlocked(const engine::Services& s) const { return _unlocked.Get(s, ID); }
  void SetStoredUnlocked(const engine::Services& s, bool unlocked) const { _unlocked.Set(s, ID, unlocked); }
  // The stored price, or the base price while none was ever stored.
  float SellPrice(const engine::Services& s) const { return _sellPrice.GetOr(s, ID, BaseSellPrice); }
  void SetSellPrice(const engine::Services& s, float price) const { _sellPrice.Set(s, ID, price); }

private:
  // Amounts and prices are never negative; the key of an amount is the id alone.
  StoredPattern<float> _count{"", "", 0.0f, {.Min = 0.0f}};
  StoredPattern<float> _collectedInGame{"", "_CollectedInGame", 0.0f, {.Min = 0.0f}};
  StoredPattern<bool> _unlocked{"", "Unlocked", false};
  StoredPattern<float> _sellPrice{"", "_SellPrice", 0.0f, {.Min = 0.0f}};
};

// A reward line: what and how much.
struct ResourceClaimed {
  Resource* _Resource = nullptr;
  float _Count = 0.0f;
};

} // namespace game
