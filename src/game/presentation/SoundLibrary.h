#pragma once
// The game's sounds, synthesized at first use (the game ships no audio files): one clip per
// SoundEnum with its volume, as the scene configures them, and the music loop. Made once per
// process; clips are immutable, so every run shares them.
#include "engine/audio/AudioClip.h"
#include "game/core/SoundEnum.h"
#include "game/presentation/SoundManager.h"

#include <memory>
#include <string_view>
#include <vector>

namespace game {

std::string_view SoundEnumName(SoundEnum sound);

class SoundLibrary {
public:
  // One entry per SoundEnum, in enum order. Harvester and Machine are loops of about a second.
  static const std::vector<SoundData>& Sounds();
  // A few seconds of music that repeats cleanly.
  static const std::shared_ptr<const engine::AudioClip>& Music();
};

} // namespace game
