#pragma once
// The desktop output through SDL_mixer: one mixer channel per voice, mono 16-bit at 44.1 kHz.
// Pitch is recorded on the voice but not applied to the sound: the mixer plays clips at their
// own rate. Only one can be open at a time (the mixer is process-wide).
#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace engine {

class SdlAudio : public AudioDevice {
public:
  // Opens the default output device; null, with the reason in *error, when it cannot.
  static std::unique_ptr<SdlAudio> Open(std::string* error);
  ~SdlAudio() override;

  std::string_view BackendName() const override { return "sdl_mixer"; }
  // The platform's audio driver in use ("pulseaudio", "alsa", "dummy", ...).
  std::string DriverName() const;

protected:
  bool StartVoice(int slot, const VoiceStart& start) override;
  void StopVoice(int slot) override;
  void SetVoiceVolume(int slot, float heard) override;
  void SetVoicePitch(int, float) override {}
  bool VoiceFinished(int slot, double clipSeconds, double playedSeconds, bool loop) const override;

private:
  SdlAudio() = default;
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);

  struct CachedChunk {
    std::shared_ptr<const AudioClip> Clip; // the chunk plays the clip's samples in place
    Mix_Chunk* Chunk = nullptr;
  };
  // One chunk per clip, made at its first play.
  std::unordered_map<const AudioClip*, CachedChunk> _chunks;
};

} // namespace engine
