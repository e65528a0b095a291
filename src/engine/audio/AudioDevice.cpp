/*
 * Keeps the books for a fixed set of voices and passes the audible work to the backend's hooks.
 * Play claims a slot and hands out a handle; later calls go through Find, which turns away a
 * handle whose voice has ended or been replaced. Update advances the active voices and releases
 * those that are finished. Listener changes rescale the active voices, whose own volumes are
 * stored without the gain.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cassert>

namespace engine {

VoiceHandle AudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, bool loop) {
  assert(clip && "play needs a clip");
  const int slot = FreeSlot();
  if (slot < 0) {
    LogWarning("audio: all {} voices hold loops; '{}' does not play", MaxVoices, clip->Name());
    return {};
  }
  Voice& v = _voices[static_cast<size_t>(slot)];
  if (v.Active) Release(slot);
  const VoiceStart start{clip, volume, volume * ListenerGain(), pitch, loop};
  // The voice's fields are filled only once the backend has started it; after a refusal the slot
  // stays inactive and free.
  if (!StartVoice(slot, start)) return {};
  v.Clip = clip;
  v.Volume = volume;
  v.Pitch = pitch;
  v.Loop = loop;
  v.Active = true;
  v.Played = 0.0;
  v.StartOrder = ++_startCounter;
  // A new generation makes handles to the slot's earlier voice stale: one holding generation 5
  // finds nothing once the slot is at 6.
  ++v.Generation;
  return {static_cast<uint32_t>(slot), v.Generation};
}

// A free slot wins at once; otherwise the one-shot with the lowest start order is given up, and -1
// means that loops fill every slot.
int AudioDevice::FreeSlot() {
  int oldestOneShot = -1;
  for (int i = 0; i < MaxVoices; ++i) {
    const Voice& v = _voices[static_cast<size_t>(i)];
    if (!v.Active) return i;
    if (!v.Loop && (oldestOneShot < 0 || v.StartOrder < _voices[static_cast<size_t>(oldestOneShot)].StartOrder))
      oldestOneShot = i;
  }
  return oldestOneShot;
}

void AudioDevice::Release(int slot) {
  Voice& v = _voices[static_cast<size_t>(slot)];
  StopVoice(slot);
  v.Active = false;
  // The clip may be the last reference; dropping it here keeps clips from outliving their users.
  v.Clip.reset();
}

AudioDevice::Voice* AudioDevice::Find(VoiceHandle voice) {
  if (!voice.Valid() || voice.Slot >= static_cast<uint32_t>(MaxVoices)) return nullptr;
  Voice& v = _voices[voice.Slot];
  return v.Active && v.Generation == voice.Generation ? &v : nullptr;
}

const AudioDevice::Voice* AudioDevice::Find(VoiceHandle voice) const {
  return const_cast<AudioDevice*>(this)->Find(voice);
}

void AudioDevice::Stop(VoiceHandle voice) {
  if (Find(voice)) Release(static_cast<int>(voice.Slot));
}

void AudioDevice::StopAll() {
  for (int i = 0; i < MaxVoices; ++i)
    if (_voices[static_cast<size_t>(i)].Active) Release(i);
}

void AudioDevice::SetVolume(VoiceHandle voice, float volume) {
  Voice* v = Find(voice);
  if (!v || v->Volume == volume) return;
  v->Volume = volume;
  SetVoiceVolume(static_cast<int>(voice.Slot), volume * ListenerGain());
}

void AudioDevice::SetPitch(VoiceHandle voice, float pitch) {
  Voice* v = Find(voice);
  if (!v || v->Pitch == pitch) return;
  v->Pitch = pitch;
  SetVoicePitch(static_cast<int>(voice.Slot), pitch);
}

bool AudioDevice::IsPlaying(VoiceHandle voice) const { return Find(voice) != nullptr; }

float AudioDevice::HeardVolume(VoiceHandle voice) const {
  const Voice* v = Find(voice);
  return v ? v->Volume * ListenerGain() : 0.0f;
}

int AudioDevice::PlayingCount() const {
  return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.Active; }));
}

void AudioDevice::AddListener(const AudioListener& listener) {
  const float before = ListenerGain();
  // Erasing first keeps a listener in the list once and moves a re-added one to the back, where it
  // becomes the active one.
  std::erase(_listeners, &listener);
  _listeners.push_back(&listener);
  if (ListenerGain() != before) ApplyListenerGain();
}

void AudioDevice::RemoveListener(const AudioListener& listener) {
  const float before = ListenerGain();
  std::erase(_listeners, &listener);
  if (ListenerGain() != before) ApplyListenerGain();
}

void AudioDevice::ApplyListenerGain() {
  const float gain = ListenerGain();
  for (int i = 0; i < MaxVoices; ++i) {
    const Voice& v = _voices[static_cast<size_t>(i)];
    if (v.Active) SetVoiceVolume(i, v.Volume * gain);
  }
}

void AudioDevice::Update(double realSeconds) {
  for (int i = 0; i < MaxVoices; ++i) {
    Voice& v = _voices[static_cast<size_t>(i)];
    if (!v.Active) continue;
    // Time counts in clip seconds: a 2 s clip at pitch 2 is done after 1 real second. A negative
    // pitch counts as 0, so the count stands still.
    v.Played += realSeconds * static_cast<double>(std::max(0.0f, v.Pitch));
    if (VoiceFinished(i, v.Clip->Length(), v.Played, v.Loop)) Release(i);
  }
}

bool AudioDevice::VoiceFinished(int /*slot*/, double clipSeconds, double playedSeconds, bool loop) const {
  // The small margin absorbs rounding in the summed frame times, which could otherwise cost one
  // more frame.
  return !loop && playedSeconds + 1e-9 >= clipSeconds;
}

} // namespace engine
