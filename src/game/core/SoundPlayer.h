#pragma once
// The game's short sounds as gameplay plays them (presentation/SoundManager implements it).
#include "engine/audio/AudioClip.h"
#include "engine/scene/Event.h"
#include "game/core/SoundEnum.h"

#include <memory>

namespace game {

class SoundPlayer {
public:
  // Plays the sound once, over whatever plays already; a type with no entry plays nothing.
  virtual void PlaySound(SoundEnum soundType) = 0;
  // The clip and volume of a sound, for the loops its owner plays on a source of its own; a
  // missing entry is logged once and reads as null and 1.
  virtual const std::shared_ptr<const engine::AudioClip>& GetAudioClip(SoundEnum type) const = 0;
  virtual float GetAudioVolume(SoundEnum type) const = 0;
  // The effects' volume setting, 0..1.
  virtual float EffectsVolume() const = 0;

  // Raised when the field's effects are stopped: the harvester restarts its loop.
  engine::Event<> HarvesterSoundStopped;

protected:
  ~SoundPlayer() = default;
};

} // namespace game
