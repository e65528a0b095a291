#pragma once
// The background music, one loop that survives scene loads.
#include "engine/scene/Singleton.h"

namespace game {

class MusicController : public engine::Singleton<MusicController> {
public:
  // Starts the music if it is not already playing.
  void PlayMusic() { _playing = true; }
  bool IsPlaying() const { return _playing; }

private:
  bool _playing = false;
};

} // namespace game
