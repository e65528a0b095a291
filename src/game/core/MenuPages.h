#pragma once
// What the game manager tells the menu (presentation/MenuManager implements it) on the way into
// a field.
namespace game {

class MenuPages {
public:
  // Shows the play page, whichever page was open.
  virtual void ChancePlayPage() = 0;
  virtual void HideSettingsPanel() = 0;

protected:
  ~MenuPages() = default;
};

} // namespace game
