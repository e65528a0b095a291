/*
 * Looks up clips in the Sounds list and plays them on the base or the field source, chosen afresh
 * at each call from the game manager's state. Volumes live in stored properties: the effects
 * volume is read at each play, while a new music volume is also handed to the music controller.
 * Muting leaves volumes and sources alone and acts on the two listeners.
 */
#include "game/presentation/SoundManager.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "game/core/EX_GameManager.h"
#include "game/presentation/FeedbackSettings.h"
#include "game/presentation/MusicController.h"
#include "game/presentation/SoundLibrary.h"

namespace game {

void SoundManager::Start() {
  // The menu applies the vibration switch with its sliders; a stored "off" must hold before it does.
  FeedbackSettings::ApplyVibration(Services());
}

void SoundManager::SetSoundVolume(float value) {
  SoundVolumeState.Set(Services(), value);
  // The comparison is exact, so 0.01 leaves the current effects running.
  if (value == 0.0f) StopSound();
}

void SoundManager::SetMusicVolume(float value) {
  MusicVolumeState.Set(Services(), value);
  if (auto* music = MusicController::Instance(Services())) music->ChangeVolume(value);
}

const SoundData* SoundManager::Find(SoundEnum type) const {
  for (const SoundData& entry : Sounds)
    if (entry.SoundType == type) return &entry;
  return nullptr;
}

bool SoundManager::IsInBase() const {
  // Cached on first use and looked up again whenever the reference is empty.
  if (!_gameManager)
    _gameManager = engine::RefOf(Services().Scenes().FindObjectOfType<EX_GameManager>());
  // Without a game manager there is no field to be in.
  return !_gameManager || _gameManager->isInBase;
}

void SoundManager::PlaySound(SoundEnum soundType) {
  const SoundData* entry = Find(soundType);
  if (!entry) return;
  // Counted before the source is checked, so a known sound counts even when its area has no source
  // set.
  ++_played[Index(soundType)];
  engine::AudioSource* source = IsInBase() ? SoundSourceFarm.Get() : SoundSourceField.Get();
  if (source) source->PlayOneShot(entry->Clip, entry->Volume * SoundVolume(Services()));
}

const std::shared_ptr<const engine::AudioClip>& SoundManager::GetAudioClip(SoundEnum type) const {
  // Static because the function returns a reference; a local null pointer would dangle.
  static const std::shared_ptr<const engine::AudioClip> none;
  if (const SoundData* entry = Find(type)) return entry->Clip;
  // One bit per sound, so 13 sounds fit in 32 bits: value 3 tests the mask 8.
  if (!(_reportedMissing & (1u << Index(type)))) {
    _reportedMissing |= 1u << Index(type);
    engine::LogError("SoundManager: Sounds has no entry for {}; it stays silent", SoundEnumName(type));
  }
  return none;
}

float SoundManager::GetAudioVolume(SoundEnum type) const {
  if (const SoundData* entry = Find(type)) return entry->Volume;
  GetAudioClip(type); // reports the missing entry
  return 1.0f;
}

void SoundManager::StopSound() {
  if (IsInBase()) {
    if (auto* source = SoundSourceFarm.Get()) source->Stop();
    return;
  }
  if (auto* source = SoundSourceField.Get()) source->Stop();
  if (auto* source = HarvesterSoundSourceField.Get()) source->Stop();
  // Raised after the harvester's source has stopped, so a loop restarted by a handler is not cut
  // off again.
  HarvesterSoundStopped.Invoke();
}

void SoundManager::MuteAll() {
  soundMuted = true;
  if (auto* listener = AudioListenerFarm.Get()) listener->SetEnabled(false);
  if (auto* listener = AudioListenerField.Get()) listener->SetEnabled(false);
}

void SoundManager::UnMuteAll() {
  // Without a mute before it, this must not enable a listener that was off for another reason.
  if (!soundMuted) return;
  soundMuted = false;
  if (auto* listener = AudioListenerFarm.Get()) listener->SetEnabled(true);
  if (auto* listener = AudioListenerField.Get()) listener->SetEnabled(true);
}

} // namespace game
