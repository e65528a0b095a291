/*
 * Holds one controller for the engine's life and drives its audio source. Awake settles who owns
 * the shared slot, then sets the volume from the stored setting; play and volume calls do nothing
 * without a source.
 */
#include "game/presentation/MusicController.h"

#include "engine/scene/EngineLocals.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/presentation/SoundManager.h"

namespace game {

void MusicController::Awake() {
  engine::Ref<MusicController>& owner = Services().Locals().Get<Owner>().Controller;
  // A live owner keeps the slot and the newcomer goes; an empty reference lets this controller
  // take over.
  if (owner && owner.Get() != this) {
    Object().OwnerScene().Destroy(Object());
    return;
  }
  owner = engine::RefOf(this);
  Services().Scenes().DontDestroyOnLoad(Object());
  // Before Start, so music asked for by the scene's first wake-up already plays at its level.
  ChangeVolume(SoundManager::MusicVolume(Services()));
}

void MusicController::Start() { ChangeVolume(SoundManager::MusicVolume(Services())); }

void MusicController::PlayMusic() {
  auto* source = MusicSource.Get();
  if (source && !source->IsPlaying()) source->Play();
}

bool MusicController::IsPlaying() const {
  const auto* source = MusicSource.Get();
  return source && source->IsPlaying();
}

void MusicController::ChangeVolume(float value) {
  // A setting of 1 gives the source 0.07, and 0 silences it.
  if (auto* source = MusicSource.Get()) source->SetVolume(value * MusicLevel);
}

} // namespace game
