#pragma once
// The five pages of the base screen behind their footer, their locks and unlock banners; and
// what the rest of the game asks of the settings and rename panels and of the one way every panel
// opens and closes, forwarded to SettingsPanel, RenamePanel and PopPanel.
//
// A new panel or page: a file pair in presentation/ with its component and its Build function
// (PopPanel as its base if it pops in and out), its test in tests/game/presentation/, one line
// in BuildScreen (PresentationBuilder.cpp), and here or in EX_UIManager only the operations that
// code outside the screens calls.
//
// While an alert (1.325 s) or an unlock sequence (about 1.65 s) runs, the global input switch
// is off; overlapping ones keep it off until the last has ended. All their timings are real
// seconds, unaffected by the time scale.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/MenuPages.h"
#include "game/core/StoredProperty.h"
#include "game/presentation/PopPanel.h"
#include "game/presentation/RenamePanel.h"
#include "game/presentation/SettingsPanel.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct Template;
}

namespace game {

// One footer entry and what it shows. Locked until its stored flag "PageIndex<index>" is 1,
// unless UnlockAtStart.
struct Page {
  int index = 0;
  std::string pageName;
  bool UnlockAtStart = false;
  std::vector<engine::Ref<engine::SceneObject>> PageObjects;
  std::vector<std::function<void()>> OnPageOpenEvents;
  std::string LockAlertText;

  bool isUnlocked(const engine::Services& services) const;
  // Permanent: stores the flag.
  void UnlockPage(const engine::Services& services) const;

private:
  StoredPattern<bool> _unlocked{"PageIndex", "", false};
};

class MenuManager : public engine::Singleton<MenuManager>, public MenuPages {
public:
  static constexpr int PlayPageIndex = 2;
  static constexpr int ShopPageIndex = 0;
  static constexpr float PanelPopTime = PopPanel::PopTime;
  static constexpr float FooterHeight = 116.0f;    // canvas units
  static constexpr float AlertFadeTime = 0.075f;   // real seconds
  static constexpr float AlertHoldTime = 1.25f;    // real seconds before the alert fades out
  static constexpr float BannerGrowTime = 0.25f;   // real seconds
  static constexpr float BannerHoldTime = 1.25f;   // real seconds from the banner to the icon's jump
  static constexpr float IconJumpTime = 0.4f;      // real seconds
  static constexpr float IconJumpHeight = 375.0f; // canvas units: up the screen, down into the footer
  static constexpr float IconShrinkDelay = 0.015f; // real seconds after the jump starts

  // The page-unlock banner: child 2 its icon, child 3 its text.
  const engine::Template* PageUnlockUI = nullptr;
  std::vector<Page> Pages;
  engine::Ref<engine::SceneObject> Footer;
  // Child 0 of each is its highlight, child 1 its icon image.
  std::vector<engine::Ref<engine::SceneObject>> FooterButtons;
  std::string FooterButtonLockedSprite;
  std::vector<std::string> FooterButtonSprites;
  // The alert box (an image); its child 0 carries the alert text.
  engine::Ref<engine::SceneObject> AlertText;
  engine::Ref<engine::SceneObject> BasePage;
  engine::Ref<engine::SceneObject> FieldPage;
  // The panels, set by the screen's builder.
  engine::Ref<game::SettingsPanel> Settings;
  engine::Ref<game::RenamePanel> Rename;

  void Awake() override;
  void Start() override;

  int GetCurrentPageIndex() const { return _currentPageIndex; }
  // The footer's press: switches to the page, or alerts when it is locked. A page's open events
  // run twice: before the old page hides and after the new one shows.
  void SelectPage(int index);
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
  void SetRenameButton();
  void RenameFarm();
  void HideRenamePanel();

  // The standard opening and closing of every panel (PanelMotion).
  static void OpenPanel(engine::SceneObject& _Panel, std::function<void()> _Action = {});
  static void HidePanel(engine::SceneObject& _Panel, std::function<void()> _Action = {});

  // True while an alert or an unlock sequence holds the input switch off.
  bool IsHoldingInput() const { return _inputHolds > 0; }

private:
  Page* FindPage(int index);
  void ShowPage(Page& page, bool shown);
  void ShowHighlight(int position, bool shown);
  void RunOpenEvents(const Page& page);
  // Input off while any hold runs.
  void HoldInput();
  void ReleaseInput();
  void FinishAlert();
  void JumpIconToFooter(engine::SceneObject& banner, int pageIndex);
  void FinishUnlock(engine::SceneObject* icon, int pageIndex);

  int _currentPageIndex = PlayPageIndex;
  int _inputHolds = 0;
  bool _alertRunning = false;
};

} // namespace game
