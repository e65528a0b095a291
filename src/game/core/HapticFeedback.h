#pragma once
// The haptic presets the game plays, behind the haptics switch (see FeedbackSettings):
// rigid impact for panels, pages, purchases, pick-ups and deliveries; selection for each crop cell
// the cutter takes; medium impact when vibration is switched on.
#include "engine/haptics/HapticPreset.h"

namespace engine {
class Haptics;
}

namespace game {

class HapticFeedback {
public:
  static void RigidImpact(engine::Haptics& haptics) { Play(haptics, engine::HapticPreset::RigidImpact); }
  static void Selection(engine::Haptics& haptics) { Play(haptics, engine::HapticPreset::Selection); }
  static void MediumImpact(engine::Haptics& haptics) { Play(haptics, engine::HapticPreset::MediumImpact); }
  // Any preset, such as the one set on a button.
  static void Play(engine::Haptics& haptics, engine::HapticPreset preset);
};

} // namespace game
