#pragma once
// What gameplay tells the menu (presentation/MenuManager implements it): the game manager on the
// way into a field, what sends the player to a page (a farm's panel to the garage), and the intro
// asking for the farm's name.
#include <functional>

namespace game {

// The footer's page of the harvester and wagon shops.
inline constexpr int GaragePageIndex = 3;

class MenuPages {
public:
  // Shows the play page, whichever page was open.
  virtual void ChancePlayPage() = 0;
  virtual void HideSettingsPanel() = 0;
  // As the footer's button of that page does: opens it, or alerts when it is locked.
  virtual void SelectPage(int index) = 0;
  // The rename panel as the farm's first naming: it closes only by a confirmed name, and onNamed
  // runs once the name is stored and on every farm-name sign.
  virtual void ShowNamingPanel(std::function<void()> onNamed) = 0;

protected:
  ~MenuPages() = default;
};

} // namespace game
