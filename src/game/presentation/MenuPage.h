#pragma once
// The base of the menu's pages under the canvas ("Canvas/<Object>", beside the play page, which
// is the base itself): full screen behind the footer, a header with the page's title and icon,
// hidden until the footer shows it. A page says what its footer entry holds.
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/presentation/Page.h"

#include <glm/vec4.hpp>

namespace game {

// The pages' headers and the footer's bar.
inline const glm::vec4 MenuBarColour{0.13f, 0.16f, 0.22f, 1.0f};

struct PageLook {
  const char* Object; // the page's root under the canvas
  const char* Name;   // the banner's and the footer's caption
  const char* Icon;   // icons.json name
  const char* Alert;  // shown when its locked button is pressed
  bool UnlockAtStart; // open before any quest
};

class MenuPage : public engine::Component {
public:
  virtual const PageLook& Look() const = 0;
  // Its footer entry at that position: the page's root shows and hides with it.
  virtual Page Entry(int index) const;
};

// The page's root with its header, hidden.
engine::SceneObject& BuildPageFrame(engine::SceneObject& canvas, const PageLook& look);
// A page whose goods come later says so, and sells nothing meanwhile.
void BuildComingSoon(engine::SceneObject& page, const PageLook& look, const char* note);

} // namespace game
