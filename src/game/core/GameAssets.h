#pragma once
// The asset records of one run of the game, made from content: the scenes hold references to
// them, and they outlive every scene load.
#include "engine/scene/Scene.h"
#include "game/content/GameContent.h"
#include "game/core/Resource.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

struct GameAssets {
  explicit GameAssets(GameContent content);

  GameContent Content;
  std::vector<std::unique_ptr<Resource>> Resources;
  // The unit model of each pile by pile id, made when a scene first needs it; object pools key on
  // these, so they last the run.
  std::map<std::string, std::unique_ptr<engine::Template>> UnitTemplates;

  Resource* FindResource(std::string_view id) const;
};

} // namespace game
