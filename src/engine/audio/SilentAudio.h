#pragma once
// The output of headless runs and machines without a sound device: nothing is heard, but voices
// keep their timing and every start is recorded (clip, volume, pitch, loop), for tests.
#include "engine/audio/AudioDevice.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PlayedClip {
  std::shared_ptr<const AudioClip> Clip;
  float Volume = 0.0f; // as the source asked
  float Heard = 0.0f;  // through the listener, at the start
  float Pitch = 1.0f;
  bool Loop = false;
  const std::string& ClipName() const { return Clip->Name(); }
};

class SilentAudio : public AudioDevice {
public:
  // The record keeps the latest starts; older ones drop off.
  static constexpr size_t RecordCapacity = 256;

  SilentAudio();

  std::string_view BackendName() const override { return "silent"; }

  // Starts since the last ClearRecord, oldest first (at most RecordCapacity of them).
  std::vector<PlayedClip> Played() const;
  // Every start since the last ClearRecord, also those that dropped off the record.
  size_t PlayedCount() const { return _total; }
  // Recorded starts of the clip with that name.
  size_t PlayedCount(std::string_view clipName) const;
  const PlayedClip* LastPlayed() const;
  void ClearRecord();

protected:
  bool StartVoice(int slot, const VoiceStart& start) override;
  void StopVoice(int) override {}
  void SetVoiceVolume(int, float) override {}
  void SetVoicePitch(int, float) override {}

private:
  std::vector<PlayedClip> _record; // a ring of RecordCapacity
  size_t _next = 0;
  size_t _total = 0;
};

} // namespace engine
