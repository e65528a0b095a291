/*
 * Assembles the menu in two steps. BuildMenuPages creates the pages and returns their footer
 * entries; BuildMenuPanels completes the play page's entry, moves the list into the footer and
 * hands the finished pieces to the menu and UI managers. The looks and the entries are separate
 * lists that have to keep the same order.
 */
#include "game/presentation/MenuScreens.h"

#include "game/core/MenuPages.h"
#include "game/presentation/EX_UIManager.h"
#include "game/presentation/GaragePage.h"
#include "game/presentation/LockAlert.h"
#include "game/presentation/MapPage.h"
#include "game/presentation/MenuFooter.h"
#include "game/presentation/MenuManager.h"
#include "game/presentation/PageUnlockBanner.h"
#include "game/presentation/RenamePanel.h"
#include "game/presentation/SettingsPanel.h"
#include "game/presentation/ShopPage.h"
#include "game/presentation/UpgradesPage.h"

#include <array>

namespace game {

namespace {

// The base itself, open from the start.
constexpr PageLook PlayPage{"PlayPage", "FARM", "Home", "", true};

// In footer order.
constexpr std::array<const PageLook*, 5> Looks{&ShopPage::Design, &UpgradesPage::Design, &PlayPage, &GaragePage::Design,
                                               &MapPage::Design};

} // namespace

// An entry's place in the list has to equal its index: BuildMenuPanels finds the play page by
// position, while the index names the page's stored unlock flag.
std::vector<Page> BuildMenuPages(engine::SceneObject& canvas, engine::SceneObject& basePage,
                                 engine::SceneObject& joystick, MenuManager& menu) {
  std::vector<Page> pages;
  pages.push_back(BuildShopPage(canvas).Entry(0));
  pages.push_back(BuildUpgradesPage(canvas).Entry(1));
  Page play;
  play.index = MenuManager::PlayPageIndex;
  play.pageName = PlayPage.Name;
  play.UnlockAtStart = PlayPage.UnlockAtStart;
  play.PageObjects = {basePage.SelfRef(), joystick.SelfRef()};
  // The menu is captured by reference, so it has to outlive the footer's entries.
  play.OnPageOpenEvents.push_back([&menu] { menu.OnPlayPageOpen(); });
  pages.push_back(std::move(play));
  pages.push_back(BuildGaragePage(canvas).Entry(GaragePageIndex));
  pages.push_back(BuildMapPage(canvas).Entry(4));
  return pages;
}

void BuildMenuPanels(engine::SceneObject& canvas, EX_UIManager& ui, MenuManager& menu, std::vector<Page> pages) {
  engine::SceneObject& settings = BuildSettingsButton(canvas, menu);
  ui._settingsBtns.push_back(settings.SelfRef());
  // Has to come before the list is moved into the footer below. The lookup is unchecked, so the
  // list needs at least three entries.
  pages[MenuManager::PlayPageIndex].PageObjects.push_back(settings.SelfRef());
  MenuFooter& footer = BuildMenuFooter(canvas, Looks, std::move(pages));
  menu.Footer = engine::RefOf(&footer);
  menu.Unlock = engine::RefOf(&BuildPageUnlockBanner(footer));
  ui.Footer = footer.Object().SelfRef();
  menu.Settings = engine::RefOf(&BuildSettingsPanel(canvas, menu));
  menu.Rename = engine::RefOf(&BuildRenamePanel(canvas));
  // One alert serves both the footer's locked buttons and the menu's own alert text.
  LockAlert& alert = BuildLockAlert(canvas);
  footer.Alert = engine::RefOf(&alert);
  menu.Alert = engine::RefOf(&alert);
}

} // namespace game
