#include "game/presentation/MusicController.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "game/presentation/SoundManager.h"

namespace game {

namespace {
// The process's controller; a restarted engine is a new process and starts without one.
engine::Ref<MusicController>& Owner() {
  static engine::Ref<MusicController> owner;
  static uint64_t epoch = 0;
  if (epoch != engine::Engine::Epoch()) {
    epoch = engine::Engine::Epoch();
    owner = {};
  }
  return owner;
}
} // namespace

void MusicController::Awake() {
  engine::Ref<MusicController>& owner = Owner();
  if (owner && owner.Get() != this) {
    Object().OwnerScene().Destroy(Object());
    return;
  }
  owner = engine::RefOf(this);
  engine::Engine::Current().Scenes().DontDestroyOnLoad(Object());
  // Before Start, so music asked for by the scene's first wake-up already plays at its level.
  ChangeVolume(SoundManager::MusicVolume());
}

void MusicController::Start() { ChangeVolume(SoundManager::MusicVolume()); }

void MusicController::PlayMusic() {
  auto* source = MusicSource.Get();
  if (source && !source->IsPlaying()) source->Play();
}

bool MusicController::IsPlaying() const {
  const auto* source = MusicSource.Get();
  return source && source->IsPlaying();
}

void MusicController::ChangeVolume(float value) {
  if (auto* source = MusicSource.Get()) source->SetVolume(value * MusicLevel);
}

} // namespace game
