#pragma once
// Every short sound of the game goes through here. Clips and their sources arrive with the
// audio engine; until then a played sound is counted, which is what callers rely on.
#include "engine/scene/Singleton.h"
#include "game/presentation/SoundEnum.h"

#include <array>

namespace game {

class SoundManager : public engine::Singleton<SoundManager> {
public:
  void PlaySound(SoundEnum sound) { ++_played[static_cast<size_t>(sound)]; }
  int PlayedCount(SoundEnum sound) const { return _played[static_cast<size_t>(sound)]; }

private:
  std::array<int, 13> _played{};
};

} // namespace game
