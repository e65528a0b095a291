#pragma once
// Plays clips on the engine's audio device: Play() runs Clip from the start (once, or looped when
// Loop is set), PlayOneShot() lays a clip over whatever already plays. Volume (0..1), pitch and
// mute apply at once to everything the source plays. A disabled or inactive source plays nothing
// and stops what it was playing, as does its destruction.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

#include <array>
#include <memory>

namespace engine {

class AudioSource : public Component {
public:
  static constexpr size_t MaxOneShots = 8;

  std::shared_ptr<const AudioClip> Clip;
  // Read by Play(); a change reaches the next Play().
  bool Loop = false;
  bool PlayOnAwake = false;

  float Volume() const { return _volume; }
  void SetVolume(float volume);
  float Pitch() const { return _pitch; }
  void SetPitch(float pitch);
  bool Mute() const { return _mute; }
  void SetMute(bool mute);

  // Clip from its start; restarts it when it already plays. Does nothing without a clip.
  void Play();
  // The clip once, over what plays already, at Volume × volumeScale. When MaxOneShots overlap
  // already, the oldest is cut.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
  // Stops Clip and every one-shot.
  void Stop();
  bool IsPlaying() const;
  // What the main clip sounds at: volume, mute and the listener together (0 when not playing).
  float HeardVolume() const;

  void OnEnable() override;
  void OnDisable() override;

private:
  struct OneShot {
    VoiceHandle Voice;
    float Scale = 1.0f;
  };
  AudioDevice* Device() const;
  float VoiceVolume(float scale) const { return _mute ? 0.0f : _volume * scale; }
  void ApplyVolume();

  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _mute = false;
  VoiceHandle _main;
  std::array<OneShot, MaxOneShots> _oneShots{};
};

} // namespace engine
