#pragma once
// What the game manager tells the menu (presentation/MenuManager implements it) on the way into
// a field, and what sends the player to a page (a farm's panel to the garage).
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

protected:
  ~MenuPages() = default;
};

} // namespace game
