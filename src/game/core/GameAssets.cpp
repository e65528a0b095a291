/*
 * Turns each resource definition of the content into a record owned here, and finds records by id.
 */
#include "game/core/GameAssets.h"

namespace game {

GameAssets::GameAssets(GameContent content) : Content(std::move(content)) {
  for (const ResourceDef& def : Content.Resources) {
    auto record = std::make_unique<Resource>();
    record->ID = def.ID;
    record->Name = def.Name;
    record->Description = def.Description;
    record->IconColor = def.IconColor;
    record->IconSprite = "icon:" + def.ID;
    record->BaseSellPrice = def.BaseSellPrice;
    // Each record has its own allocation, so pointers to it stay valid when the vector grows.
    Resources.push_back(std::move(record));
  }
}

// With duplicate ids the first in content order wins.
Resource* GameAssets::FindResource(std::string_view id) const {
  for (const auto& r : Resources)
    if (r->ID == id) return r.get();
  return nullptr;
}

} // namespace game
