/*
 * Keeps this component registered with the audio device from enable until it is disabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Services.h"

namespace engine {

void AudioListener::OnEnable() {
  Services().Audio().AddListener(*this);
}

void AudioListener::OnDisable() {
  Services().Audio().RemoveListener(*this);
}

} // namespace engine
