#pragma once
// What the rest of the game asks of the menu, forwarded to its components: the pages and their
// switching to MenuFooter, the lock alert to LockAlert, a page's unlock to PageUnlockBanner, the
// settings and rename panels to SettingsPanel and RenamePanel, and the one way every panel opens
// and closes to PopPanel.
//
// A new panel or page: a file pair in presentation/ with its component and its Build function
// (PopPanel as its base if it pops in and out, MenuPage if it is a page of the footer), its test
// in tests/game/presentation/, one line in BuildScreen (PresentationBuilder.cpp) or MenuScreens,
// and here or in EX_UIManager only the operations that code outside the screens calls.
//
// While an alert (1.325 s) or an unlock sequence (about 1.65 s) runs, the global input switch
// is off; overlapping ones keep it off until the last has ended. All their timings are real
// seconds, unaffected by the time scale.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "game/core/MenuPages.h"
#include "game/presentation/LockAlert.h"
#include "game/presentation/MenuFooter.h"
#include "game/presentation/PageUnlockBanner.h"
#include "game/presentation/PopPanel.h"
#include "game/presentation/RenamePanel.h"
#include "game/presentation/SettingsPanel.h"

#include <functional>
#include <string>

namespace game {

class MenuManager : public engine::Singleton<MenuManager>, public MenuPages {
public:
  static constexpr int PlayPageIndex = MenuFooter::PlayPageIndex;
  static constexpr int ShopPageIndex = 0;
  static constexpr float PanelPopTime = PopPanel::PopTime;
  static constexpr float FooterHeight = MenuFooter::Height; // canvas units

  engine::Ref<MenuFooter> Footer;
  engine::Ref<LockAlert> Alert;
  engine::Ref<PageUnlockBanner> Unlock;
  engine::Ref<engine::SceneObject> BasePage;
  engine::Ref<engine::SceneObject> FieldPage;
  // The panels, set by the screen's builder.
  engine::Ref<game::SettingsPanel> Settings;
  engine::Ref<game::RenamePanel> Rename;

  void Awake() override;
  void Start() override;

  int GetCurrentPageIndex() const;
  // The footer's press: switches to the page, or alerts when it is locked. A page's open events
  // run twice: before the old page hides and after the new one shows.
  void SelectPage(int index) override;
  // The base page goes, the field page comes (each flips).
  void ChancePlayPage() override;
  // The play page's open event: the farmer may walk and its joystick shows.
  void OnPlayPageOpen();
  // By quest progress, while the quests are shown: the shop after the third, the upgrades page
  // after the seventh.
  void CheckPageUnlock();
  // Stores the unlock and plays the banner; nothing for a page unlocked already or unknown.
  void UnlockPage(int pageIndex);
  void ShowPageAlertText(const std::string& text, glm::vec4 col);
  // Icons by lock, highlights off; OnStart also lights the current page's.
  void SetFooterButtons(bool OnStart);

  void ShowSettingsPanel();
  void HideSettingsPanel() override;
  void SetSettingsUI();
  void SetHapticSettings();
  void SetSoundSettings();
  void SetMusicSettings();

  // Opens over the settings, which close behind it.
  void ShowRenamePanel();
  void ShowNamingPanel(std::function<void()> onNamed) override;
  void SetRenameButton();
  void RenameFarm();
  void HideRenamePanel();

  // The standard opening and closing of every panel (PanelMotion).
  static void OpenPanel(engine::SceneObject& _Panel, std::function<void()> _Action = {});
  static void HidePanel(engine::SceneObject& _Panel, std::function<void()> _Action = {});

  // The alert and the unlock banner hold the input off while they run, each hold released once.
  void HoldInput();
  void ReleaseInput();
  // True while an alert or an unlock sequence holds the input switch off.
  bool IsHoldingInput() const { return _inputHolds > 0; }

private:
  int _inputHolds = 0;
};

} // namespace game
