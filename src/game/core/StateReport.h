#pragma once
// The game's part of the automation's `state`: each subsystem writes its own fields into the JSON
// object from what it sees; scene/GameStateReport composes them. The host adds its own fields
// (scene, clock, frame) around them.
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "game/core/GameAssets.h"

#include <nlohmann/json.hpp>

namespace game {

struct StateView {
  const engine::Services& Services;
  const engine::Scene* Scene; // the scene shown, or null between loads
  const GameAssets& Assets;
};

// Writes one subsystem's fields; writes nothing for what the scene shown lacks.
using StateReport = void (*)(const StateView& view, nlohmann::json& state);

} // namespace game
