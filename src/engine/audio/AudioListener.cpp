#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioListener::OnEnable() {
  if (Engine::HasCurrent()) Engine::Current().Audio().AddListener(*this);
}

void AudioListener::OnDisable() {
  if (Engine::HasCurrent()) Engine::Current().Audio().RemoveListener(*this);
}

} // namespace engine
