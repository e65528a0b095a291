#pragma once
// The footer across the bottom edge ("Canvas/Footer", its buttons "Page0Button" ...
// "Page4Button" in page order): each button shows its page's icon, or a lock while the page is
// locked, and a highlight on the page shown. A press switches to the page, or shows the lock
// alert when it is locked.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/presentation/LockAlert.h"
#include "game/presentation/MenuPage.h"
#include "game/presentation/Page.h"

#include <array>
#include <string>
#include <vector>

namespace game {

class MenuFooter : public engine::Component {
public:
  static constexpr int PlayPageIndex = 2;
  static constexpr float Height = 116.0f; // canvas units

  std::vector<Page> Pages;
  // Child 0 of each is its highlight, child 1 its icon image.
  std::vector<engine::Ref<engine::SceneObject>> Buttons;
  std::string LockedSprite;
  std::vector<std::string> ButtonSprites;
  engine::Ref<LockAlert> Alert;

  int CurrentPageIndex() const { return _currentPageIndex; }
  // Back to the play page, its button lit.
  void StartOnPlayPage();
  // A page's open events run twice: before the old page hides and after the new one shows.
  void SelectPage(int index);
  // Icons by lock, highlights off; OnStart also lights the current page's.
  void SetButtons(bool OnStart);
  Page* FindPage(int index);
  // The icon image of the button at a position; null past the last.
  engine::SceneObject* ButtonIcon(int position);

private:
  void ShowPage(Page& page, bool shown);
  void ShowHighlight(int position, bool shown);

  int _currentPageIndex = PlayPageIndex;
};

// A button per look, in footer order; pressing one selects its page.
MenuFooter& BuildMenuFooter(engine::SceneObject& canvas, const std::array<const PageLook*, 5>& looks,
                            std::vector<Page> pages);

} // namespace game
