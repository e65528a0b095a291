#pragma once
// The game's two scenes: the start-up scene (build index 0) and the game scene (build index 1),
// composed from the subsystems' builders.
#include "engine/scene/SceneManager.h"
#include "game/core/GameAssets.h"

namespace game {

inline constexpr int StartupSceneIndex = 0;
inline constexpr int GameSceneIndex = 1;

void RegisterGameScenes(engine::SceneManager& scenes, GameAssets& assets);

} // namespace game
