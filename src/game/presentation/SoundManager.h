#pragma once
// Every short sound of the game goes through here: a SoundEnum picks the clip and its volume from
// Sounds, and it plays on the source of the area the player is in (base or field). Also the
// sound-effects and music settings, and the mute of the whole game while a rewarded video plays.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Singleton.h"
#include "game/core/SoundEnum.h"
#include "game/core/SoundPlayer.h"
#include "game/core/StoredProperty.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class EX_GameManager;

struct SoundData {
  SoundEnum SoundType = SoundEnum::Button;
  std::shared_ptr<const engine::AudioClip> Clip;
  float Volume = 1.0f;
};

inline constexpr int SoundEnumCount = 13;

class SoundManager : public engine::Singleton<SoundManager>, public SoundPlayer {
public:
  // Stored volumes, 0..1.
  static constexpr StoredProperty<float> SoundVolumeState{"SoundVolume", 1.0f, {.Min = 0.0f, .Max = 1.0f}};
  static constexpr StoredProperty<float> MusicVolumeState{"MusicVolume", 1.0f, {.Min = 0.0f, .Max = 1.0f}};

  // 1 on, 0 off; a factor on every effect's volume. Writing 0 also stops the effect playing now.
  static float SoundVolume(const engine::Services& s) { return SoundVolumeState.Get(s); }
  void SetSoundVolume(float value);
  // 1 on, 0 off; writing hands it to the music at once.
  static float MusicVolume(const engine::Services& s) { return MusicVolumeState.Get(s); }
  void SetMusicVolume(float value);

  // Looked up by SoundType; the first entry of a type wins.
  std::vector<SoundData> Sounds;
  engine::Ref<engine::AudioSource> SoundSourceFarm;
  engine::Ref<engine::AudioSource> SoundSourceField;
  engine::Ref<engine::AudioSource> HarvesterSoundSourceField;
  engine::Ref<engine::AudioListener> AudioListenerFarm;
  engine::Ref<engine::AudioListener> AudioListenerField;
  // True from MuteAll until UnMuteAll.
  bool soundMuted = false;

  void Start() override;

  // Plays the sound once, over whatever plays already, at its Volume × SoundVolume. A type with
  // no entry plays nothing.
  void PlaySound(SoundEnum soundType) override;
  // The clip and volume of the first entry of a type. The harvester and the machines ask for
  // their loops here; a missing entry is a scene error, logged once, and reads as null and 1.
  const std::shared_ptr<const engine::AudioClip>& GetAudioClip(SoundEnum type) const override;
  float GetAudioVolume(SoundEnum type) const override;
  float EffectsVolume() const override { return SoundVolume(Services()); }
  // Stops the effects of the current area (in a field, the harvester's too, raising
  // HarvesterSoundStopped so its loop restarts).
  void StopSound();
  // Silences every sound and the music by switching both listeners off; UnMuteAll undoes it
  // and does nothing without a MuteAll before it.
  void MuteAll();
  void UnMuteAll();

  // How many times PlaySound played each sound since this manager was made.
  int PlayedCount(SoundEnum sound) const { return _played[Index(sound)]; }

private:
  static size_t Index(SoundEnum sound) { return static_cast<size_t>(sound); }
  const SoundData* Find(SoundEnum type) const;
  bool IsInBase() const;

  std::array<int, SoundEnumCount> _played{};
  mutable uint32_t _reportedMissing = 0;
  mutable engine::Ref<EX_GameManager> _gameManager;
};

} // namespace game
