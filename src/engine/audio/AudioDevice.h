#pragma once
// The sound output: a fixed set of voices, each playing one clip at a volume and pitch, once or
// looped, heard through the active listener. Backends (SDL_mixer, silent) supply the output; the
// voice bookkeeping is here so every backend answers the same. Playing, stopping and changing a
// voice never allocates: voices are preallocated and a handle names one by slot and generation.
#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AudioListener;

// A playing voice. It reads as stopped once the voice ends, is stopped, or is taken for another.
struct VoiceHandle {
  uint32_t Slot = UINT32_MAX;
  uint32_t Generation = 0;
  bool Valid() const { return Slot != UINT32_MAX; }
};

class AudioDevice {
public:
  static constexpr int MaxVoices = 32;

  AudioDevice() { _listeners.reserve(4); }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  virtual ~AudioDevice() = default;

  virtual std::string_view BackendName() const = 0;

  // Starts a clip. volume is a linear factor, normally 0..1 (the output clamps it); pitch is a
  // playback-rate factor. When every voice is busy the oldest one-shot is taken; when all are
  // loops nothing plays and the handle is not Valid().
  VoiceHandle Play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, bool loop);
  void Stop(VoiceHandle voice);
  void StopAll();
  void SetVolume(VoiceHandle voice, float volume);
  void SetPitch(VoiceHandle voice, float pitch);
  bool IsPlaying(VoiceHandle voice) const;
  // What the voice sounds at: its volume through the listener (0 when nothing listens).
  float HeardVolume(VoiceHandle voice) const;
  int PlayingCount() const;

  // Listeners: the one enabled last hears; with none enabled everything is silent, though voices
  // play on. A listener registers itself while it is enabled and active.
  void AddListener(const AudioListener& listener);
  void RemoveListener(const AudioListener& listener);
  const AudioListener* ActiveListener() const { return _listeners.empty() ? nullptr : _listeners.back(); }
  float ListenerGain() const { return _listeners.empty() ? 0.0f : 1.0f; }

  // Once a frame, with the real seconds since the last: ends the one-shots that are done.
  void Update(double realSeconds);

protected:
  struct VoiceStart {
    const std::shared_ptr<const AudioClip>& Clip;
    float Volume; // as asked
    float Heard;  // through the listener: what the output should play
    float Pitch;
    bool Loop;
  };
  // Backend hooks, by voice slot (0..MaxVoices-1). StartVoice answers false when it cannot play.
  virtual bool StartVoice(int slot, const VoiceStart& start) = 0;
  virtual void StopVoice(int slot) = 0;
  virtual void SetVoiceVolume(int slot, float heard) = 0;
  virtual void SetVoicePitch(int slot, float pitch) = 0;
  // Whether the slot's sound has run out. By default the voice's own clock decides: a one-shot
  // ends after Length / pitch seconds; an output that knows better overrides it.
  virtual bool VoiceFinished(int slot, double clipSeconds, double playedSeconds, bool loop) const;

private:
  struct Voice {
    std::shared_ptr<const AudioClip> Clip;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    bool Loop = false;
    bool Active = false;
    uint32_t Generation = 0;
    double Played = 0.0; // seconds into the clip, at pitch 1
    uint64_t StartOrder = 0;
  };
  Voice* Find(VoiceHandle voice);
  const Voice* Find(VoiceHandle voice) const;
  int FreeSlot();
  void Release(int slot);
  void ApplyListenerGain();

  std::array<Voice, MaxVoices> _voices{};
  std::vector<const AudioListener*> _listeners;
  uint64_t _startCounter = 0;
};

} // namespace engine
