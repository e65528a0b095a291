#pragma once
// The asset records of one run of the game, made from content: the scenes hold references to
// them, and they outlive every scene load.
#include "game/content/GameContent.h"
#include "game/economy/Resource.h"

#include <memory>
#include <vector>

namespace game {

struct GameAssets {
  explicit GameAssets(GameContent content);

  GameContent Content;
  std::vector<std::unique_ptr<Resource>> Resources;

  Resource* FindResource(std::string_view id) const;
};

} // namespace game
