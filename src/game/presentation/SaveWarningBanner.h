#pragma once
// Tells the player while their progress cannot be saved. The store keeps what it could not write
// and tries again every frame; this shows Banner from the frame after a commit fails until the
// frame after one succeeds, and also while any file the file writer keeps (pile and field files)
// has a newest write that failed and no newer one in place. The player sees only Message: the
// cause, and which file, is in the log.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class SaveWarningBanner : public engine::Component {
public:
  static constexpr const char* Message = "Can't save your progress.\nFree some space on your device.";

  // A widget under the canvas, shown and hidden by this component.
  engine::Ref<engine::SceneObject> Banner;

  // Reads the store's and the file writer's health (no allocation, no lock); while shown, keeps
  // Banner the last of its siblings so widgets made after it never cover it.
  void Update() override;
};

// Builds the banner hidden as canvas/SaveWarning (a rounded panel with its label in
// SaveWarning/Text, letting touches through to what lies below) and the object that watches the
// store and the file writer.
SaveWarningBanner& BuildSaveWarningBanner(engine::SceneObject& canvas);

} // namespace game
