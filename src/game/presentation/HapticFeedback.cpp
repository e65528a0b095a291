/*
 * Passes the chosen preset to the current engine's haptics player.
 */
#include "game/presentation/HapticFeedback.h"

#include "engine/core/Engine.h"

namespace game {

void HapticFeedback::Play(engine::HapticPreset preset) { engine::Engine::Current().Haptics().Play(preset); }

} // namespace game
