#pragma once
// The banner a page's unlock plays ("Canvas/PageUnlockUI", its icon "Icon" and its text "Text"
// while it shows), beside the footer it belongs to: it grows in, holds, and its icon jumps up the
// screen and down into the page's footer button, where the lock gives way to the page's icon.
// The input is off the whole way, about 1.65 s of real time.
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

class MenuFooter;

class PageUnlockBanner : public engine::Component {
public:
  static constexpr float GrowTime = 0.25f;         // real seconds
  static constexpr float HoldTime = 1.25f;         // real seconds from the banner to the icon's jump
  static constexpr float IconJumpTime = 0.4f;      // real seconds
  static constexpr float IconJumpHeight = 375.0f;  // canvas units: up the screen, down into the footer
  static constexpr float IconShrinkDelay = 0.015f; // real seconds after the jump starts

  // Stores the unlock and plays the banner; nothing for a page unlocked already or unknown.
  void Play(int pageIndex);

private:
  MenuFooter* Footer() const;
  void JumpIconToFooter(engine::SceneObject& banner, int pageIndex);
  void Finish(engine::SceneObject* icon);
};

// On the footer.
PageUnlockBanner& BuildPageUnlockBanner(MenuFooter& footer);

} // namespace game
