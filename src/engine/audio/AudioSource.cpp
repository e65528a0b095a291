/*
 * Holds one voice handle for the main clip and a fixed array of them for one-shots, and turns each
 * call into device calls on those handles. The setters store their value before pushing it to the
 * voices, so running sounds and later plays agree. Disabling goes through Stop(), which also
 * clears the handles.
 */
#include "engine/audio/AudioSource.h"

#include "engine/scene/Services.h"

#include <algorithm>

namespace engine {

AudioDevice* AudioSource::Device() const { return &Services().Audio(); }

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  ApplyVolume();
}

void AudioSource::SetPitch(float pitch) {
  _pitch = pitch;
  AudioDevice* device = Device();
  if (!device) return;
  device->SetPitch(_main, _pitch);
  for (const OneShot& shot : _oneShots) device->SetPitch(shot.Voice, _pitch);
}

void AudioSource::ApplyVolume() {
  AudioDevice* device = Device();
  if (!device) return;
  device->SetVolume(_main, VoiceVolume(1.0f));
  // Each one-shot keeps its own scale, so a volume change preserves the balance: volume 0.5 with
  // scale 0.5 gives 0.25.
  for (const OneShot& shot : _oneShots) device->SetVolume(shot.Voice, VoiceVolume(shot.Scale));
}

void AudioSource::Play() {
  AudioDevice* device = Device();
  if (!device || !Clip || !IsActiveAndEnabled()) return;
  // The old voice ends before its handle is overwritten; otherwise it would play on where Stop()
  // cannot reach it.
  device->Stop(_main);
  _main = device->Play(Clip, VoiceVolume(1.0f), _pitch, Loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  AudioDevice* device = Device();
  if (!device || !clip || !IsActiveAndEnabled()) return;
  // Kept oldest first: a slot whose sound has ended, else the oldest, which is cut so Stop() still
  // reaches everything the source plays. The slot taken moves to the back.
  size_t taken = 0;
  while (taken < _oneShots.size() && device->IsPlaying(_oneShots[taken].Voice)) ++taken;
  if (taken == _oneShots.size()) {
    taken = 0;
    device->Stop(_oneShots.front().Voice);
  }
  // With taken = 2 the order 0..7 becomes 0, 1, 3, 4, 5, 6, 7, 2, so the front stays the oldest
  // start.
  std::rotate(_oneShots.begin() + static_cast<std::ptrdiff_t>(taken),
              _oneShots.begin() + static_cast<std::ptrdiff_t>(taken) + 1, _oneShots.end());
  OneShot* slot = &_oneShots.back();
  slot->Scale = volumeScale;
  slot->Voice = device->Play(clip, VoiceVolume(volumeScale), _pitch, false);
}

void AudioSource::Stop() {
  AudioDevice* device = Device();
  if (!device) return;
  device->Stop(_main);
  _main = {};
  for (OneShot& shot : _oneShots) {
    device->Stop(shot.Voice);
    shot = {};
  }
}

bool AudioSource::IsPlaying() const {
  const AudioDevice* device = Device();
  if (!device) return false;
  if (device->IsPlaying(_main)) return true;
  return std::any_of(_oneShots.begin(), _oneShots.end(),
                     [device](const OneShot& s) { return device->IsPlaying(s.Voice); });
}

float AudioSource::HeardVolume() const {
  const AudioDevice* device = Device();
  return device ? device->HeardVolume(_main) : 0.0f;
}

void AudioSource::OnEnable() {
  if (PlayOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace engine
