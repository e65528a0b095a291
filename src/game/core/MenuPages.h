#pragma once
// What gameplay tells the menu (presentation/MenuManager implements it): the game manager on the
// way into a field, and the intro asking for the farm's name.
#include <functional>

namespace game {

class MenuPages {
public:
  // Shows the play page, whichever page was open.
  virtual void ChancePlayPage() = 0;
  virtual void HideSettingsPanel() = 0;
  // The rename panel as the farm's first naming: it closes only by a confirmed name, and onNamed
  // runs once the name is stored and on every farm-name sign.
  virtual void ShowNamingPanel(std::function<void()> onNamed) = 0;

protected:
  ~MenuPages() = default;
};

} // namespace game
