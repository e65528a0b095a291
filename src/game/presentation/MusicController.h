#pragma once
// The background music: one looping track. The first controller made becomes the one for the
// engine's whole life and survives scene loads, so the music runs on across reloads of the game scene;
// any later one destroys itself.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Singleton.h"
#include "game/core/MusicPlayer.h"

namespace game {

class MusicController : public engine::Singleton<MusicController>, public MusicPlayer {
public:
  // The music plays at this share of full volume when it is on.
  static constexpr float MusicLevel = 0.07f;

  // Plays the looping track; its Loop and Clip are set in the scene.
  engine::Ref<engine::AudioSource> MusicSource;

  void Awake() override;
  void Start() override;

  // Starts the music if it is not already playing.
  void PlayMusic() override;
  bool IsPlaying() const override;
  // The stored music setting (1 on, 0 off) onto the source: volume = value × MusicLevel.
  void ChangeVolume(float value);

private:
  struct Owner {
    engine::Ref<MusicController> Controller;
  };
};

} // namespace game
