#include "engine/audio/SilentAudio.h"

#include <algorithm>

namespace engine {

SilentAudio::SilentAudio() { _record.resize(RecordCapacity); }

bool SilentAudio::StartVoice(int /*slot*/, const VoiceStart& start) {
  // The record holds the clip itself, so a name read later stays valid. A copy of the pointer,
  // no allocation: the ring is made once.
  PlayedClip& entry = _record[_next];
  entry.Clip = start.Clip;
  entry.Volume = start.Volume;
  entry.Heard = start.Heard;
  entry.Pitch = start.Pitch;
  entry.Loop = start.Loop;
  _next = (_next + 1) % RecordCapacity;
  ++_total;
  return true;
}

std::vector<PlayedClip> SilentAudio::Played() const {
  const size_t count = std::min(_total, RecordCapacity);
  std::vector<PlayedClip> out;
  out.reserve(count);
  const size_t first = (_next + RecordCapacity - count) % RecordCapacity;
  for (size_t i = 0; i < count; ++i) out.push_back(_record[(first + i) % RecordCapacity]);
  return out;
}

size_t SilentAudio::PlayedCount(std::string_view clipName) const {
  const size_t count = std::min(_total, RecordCapacity);
  const size_t first = (_next + RecordCapacity - count) % RecordCapacity;
  size_t n = 0;
  for (size_t i = 0; i < count; ++i) n += _record[(first + i) % RecordCapacity].ClipName() == clipName ? 1 : 0;
  return n;
}

const PlayedClip* SilentAudio::LastPlayed() const {
  if (_total == 0) return nullptr;
  return &_record[(_next + RecordCapacity - 1) % RecordCapacity];
}

void SilentAudio::ClearRecord() {
  for (auto& entry : _record) entry = {};
  _next = 0;
  _total = 0;
}

} // namespace engine
