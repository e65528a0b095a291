#pragma once
// The haptic presets the game plays, behind the haptics switch (see FeedbackSettings):
// rigid impact for panels, pages, purchases, pick-ups and deliveries; selection for each crop cell
// the cutter takes; medium impact when vibration is switched on.
#include "engine/haptics/HapticPreset.h"

namespace game {

class HapticFeedback {
public:
  static void RigidImpact() { Play(engine::HapticPreset::RigidImpact); }
  static void Selection() { Play(engine::HapticPreset::Selection); }
  static void MediumImpact() { Play(engine::HapticPreset::MediumImpact); }
  // Any preset, such as the one set on a button.
  static void Play(engine::HapticPreset preset);
};

} // namespace game
