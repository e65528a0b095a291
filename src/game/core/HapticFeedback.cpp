/*
 * The named helpers all funnel through Play, which forwards presets unchanged.
 */
#include "game/core/HapticFeedback.h"

#include "engine/haptics/Haptics.h"

namespace game {

void HapticFeedback::Play(engine::Haptics& haptics, engine::HapticPreset preset) { haptics.Play(preset); }

} // namespace game
