#pragma once
// What the screen overlay shows: level bar and its experience stars, the field screen (crop
// counter, load bar, leave button), loading screen, level-up and level-end panels, the message
// banner, and the farm-reset, skip and investor pop-ups. Any widget may be missing (a bare scene
// in a test): what would show on it is skipped.
//
// The level-end panel's timeline runs in real time, unaffected by the time scale: the title at
// once, the collected row 1 s after the panel opens counting up over 2 s, the return button 3 s
// after it opens. The stars and the level-up panel's steps run in game time.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Screens.h"
#include "game/core/StoredProperty.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct Resource;

// What the level-up panel reads of a map lock.
struct AreaLock {
  int ReqLevel = 0;
  bool isUnlocked = false;
  bool MoveCam = false;
  int AreaIndex = 0;
};

class EX_UIManager : public engine::Singleton<EX_UIManager>, public Screens {
public:
  // The titles of the level-end kinds, by completeType.
  static constexpr std::array<std::string_view, 3> LevelEndTitles{"FARM CLEARED!", "CAPACITY FULL!", "LEAVING..."};
  static constexpr float LevelEndTitleDelay = 1.0f;  // real seconds from opening to the count
  static constexpr float LevelEndCountTime = 2.0f;   // real seconds the count runs
  static constexpr float LevelEndTitleMove = 0.3f;   // real seconds the title takes to its rest
  static constexpr float ResetGemCost = 25.0f;
  static constexpr float LevelUpGems = 10.0f;
  static constexpr float MessageSeconds = 2.0f; // real seconds a banner stays
  static constexpr float StarFlight = 150.0f;   // canvas units a star flies out
  static constexpr float StarLife = 1.0f;       // game seconds from a star's birth to its point

  // The screen canvas: parent of the widgets made at run time.
  engine::Ref<engine::SceneObject> CanvasT;
  engine::Ref<engine::SceneObject> LoadingScreen;
  engine::Ref<engine::SceneObject> PlayerLevelBarPanel;
  engine::Ref<engine::Text> PlayerLevelText;
  engine::Ref<engine::Text> PlayerXPText;
  engine::Ref<engine::Image> PlayerLevelBar;
  // The experience star: a widget with a RectTransform, anchored at the canvas's bottom-left.
  const engine::Template* StarPrefab = nullptr;

  // The level-up panel; its first child is what pops in.
  engine::Ref<engine::SceneObject> PlayerLevelUpPanel;
  engine::Ref<engine::Image> LUP_Panel_Slider;
  // The portrait: the farmer's face.
  engine::Ref<engine::Image> LUP_Panel_ProfileImage;
  engine::Ref<engine::Text> LUP_Panel_LevelText;
  engine::Ref<engine::SceneObject> LUP_Panel_RewardsText;
  // The reward lines; each holds its amount in a text among its children.
  engine::Ref<engine::SceneObject> LUP_Panel_Gem;
  engine::Ref<engine::SceneObject> LUP_Panel_Money;
  engine::Ref<engine::SceneObject> LUP_Panel_Area;
  engine::Ref<engine::SceneObject> LUP_Panel_RWBtn;
  engine::Ref<engine::Text> LUP_Panel_RW_GemText;
  engine::Ref<engine::Text> LUP_Panel_RW_MoneyText;
  engine::Ref<engine::SceneObject> LUP_Panel_NoThanksBtn;
  // The map locks as the level-up panel sees them, filled by the map; while empty no level-up opens an area.
  std::vector<AreaLock> MapLocks;

  // The message banner; its first child is what is scaled.
  engine::Ref<engine::SceneObject> MessageTextPanel;
  engine::Ref<engine::Text> MessageText;
  // The menu footer, hidden on entering a field.
  engine::Ref<engine::SceneObject> Footer;
  // The overlay's settings buttons, hidden while the level-end panel is up.
  std::vector<engine::Ref<engine::SceneObject>> _settingsBtns;
  // The cabin-camera button of the field screen, set by the cameras' builder.
  engine::Ref<engine::SceneObject> _fpsCamBtn;

  // The field screen. The load bar group is CapacityBar's parent.
  engine::Ref<engine::Image> CapacityBar;
  engine::Ref<engine::Image> CapacityBarCollected;
  engine::Ref<engine::Text> FarmCountText;
  engine::Ref<engine::Image> FarmCropIcon;
  engine::Ref<engine::SceneObject> LeaveBtn;

  // The level-end panel. The collected row is LE_CollectedText's parent.
  engine::Ref<engine::SceneObject> LevelEndPanel;
  engine::Ref<engine::Text> LE_Text;
  engine::Ref<engine::SceneObject> LE_TextPos;
  engine::Ref<engine::Text> LE_CollectedText;
  engine::Ref<engine::Image> LE_Icon;
  engine::Ref<engine::SceneObject> LE_ReturnButton;
  engine::Ref<engine::SceneObject> LE_DepositRWButton;

  engine::Ref<engine::SceneObject> FarmResetPopup;
  engine::Ref<engine::Button> FarmResetGemBtn;

  // The skip pop-up; its fields are written by the caller.
  engine::Ref<engine::SceneObject> SkipPopup;
  engine::Ref<engine::Text> SkipPopupText;
  engine::Ref<engine::Text> SkipPopupCountText;
  engine::Ref<engine::Image> SkipPopupIcon;

  engine::Ref<engine::SceneObject> InvestorPopup;
  engine::Ref<engine::Text> InvestorPopupText;

  std::string LevelText;
  std::string XPText;
  float LevelFill = 0.0f;
  // The kind of the level end shown, or -1.
  int LevelEndKind = -1;
  float CapacityPercent = 0.0f;
  float CollectedPercent = 0.0f;
  // The rewards of the last level-up panel, paid by its buttons.
  float LevelUpGemAmount = 0.0f;
  float LevelUpMoneyAmount = 0.0f;
  // The step the level-up panel has reached (0 to 8), or -1 while none is up.
  int LevelUpStep = -1;
  // The area the panel shown opens, 0 for none.
  int LevelUpArea = 0;

  void Awake() override;
  void Start() override;

  // Completes 250 ms (real time) after the call; true shows the screen and fades its image and
  // caption in from alpha 0 to 1 over those 250 ms, false hides it at once.
  engine::Task ShowLoadingScreen(bool show) override;
  void ActivateLevelBar(bool isActive) override;
  void SetLevelBar() override;
  void ActivateFooterButtons(bool isActive) override;
  engine::SceneObject* ScreenCanvas() const override { return CanvasT.Get(); }

  // One experience star at clickPos (canvas units from the bottom-left): it pops out 150 units in
  // a random direction, and 1 s (game time) after the call it is worth 1 experience point and goes.
  void SpawnLevelStar(glm::vec3 clickPos);
  // Stars flying now.
  int StarsInFlight() const { return _starsInFlight; }

  // The level-up sequence for the level just reached (PlayerLevel is already raised): the walking
  // player stops, and input is off until the coin line shows (the area line, when one opens).
  // Steps 0 to 8 over about 2.2 s of game time. A level-up while a panel is up gets its own
  // panel once that one closes.
  void ShowLevelUpPanel() override;
  // The decline button: the plain rewards. Pays once per panel shown; a second tap during the
  // pop-out, or a call with no panel up, pays nothing.
  void LevelUpPanelNoThanks();
  // The triple-reward video paid: three times each reward, under the same once-per-panel rule.
  void LevelUpPanelRWComplete();
  // The area a level-up to `level` opens: the first lock of that level still locked whose
  // opening moves the camera, or 0.
  static int OpenedArea(std::span<const AreaLock> locks, int level);
  // The coins of reaching `level`: LevelMoneyRewards[level - 1]. Past the end of the list the
  // last entry, below 1 or with no list 0; either is logged as a fault of the content.
  static float LevelMoneyReward(std::span<const int> rewards, int level);

  // The banner with `text` in `textColor` for 2 s of real time; each call hides it (and calls
  // its own onComplete) 2 s after itself, so a later text within 2 s goes with the earlier hide.
  void ShowMessagePanel(std::string_view text, glm::vec4 textColor, std::function<void()> onComplete = {}) override;

  // The field screen's crop counter: "current/max", beside the current farm's crop icon.
  void SetCropCount(int current, int max) override;
  // The field screen's load bar: the whole units loaded, and the partial crop of the next one.
  void UpdateCapacityBar(float percent, float collectedPercent) override;
  // 0 farm cleared, 1 capacity full, 2 leaving; the harvester has stopped already. Any other
  // kind is a fault of the caller: logged as an error, and no panel opens. While the panel is up
  // (until HideLevelEndPanel or the scene's reload) a second end is ignored.
  void ShowLevelEndPanel(int completeType) override;
  // The panel in the hierarchy, or without one its kind.
  bool IsLevelEndShown() const override;
  int ShownLevelEnd() const override { return LevelEndKind; }
  // The level-end panel's return button: loads the game scene again.
  void LE_ContinueBtn();
  // The level-end panel's deposit button: asks the video router for the deposit video; once it
  // has paid, the loads of harvester and wagon are halved (rounded up), the counter and load bar
  // redrawn, the panel closed and the deposit marked used for this run.
  void LE_DepositRWBtn();
  // Closes the level-end panel and lets the harvester drive on.
  void HideLevelEndPanel();

  // The farm-reset pop-up; its gem button takes a press only from 25 gems.
  void ShowFarmResetPopup(std::function<void()> onVideoWatched, std::function<void()> onGemsPaid) override;
  // The pop-up's video button: asks the video router, handing over the farm's completion.
  void ResetFarmRW();
  // The pop-up's gem button: the farm that opened it pays and grows back.
  void ResetFarmGem();
  // Forgets the farm and closes the pop-up.
  void HideFarmResetPopup() override;

  // Opens the skip pop-up as the caller left its fields; the walking player stops.
  void ShowSkipPopup();
  // For a garden, tree or machine: writes the title, the count and the resource's icon, keeps
  // the requester and what its video pays, then ShowSkipPopup.
  void ShowSkipPopup(engine::SceneObject& requester, std::string_view title, std::string_view count,
                     const Resource* icon, std::function<void()> onVideoWatched) override;
  // The pop-up's video button: asks the video router, handing over the requester's completion.
  void SkipPopupRW();
  // The garden, tree or machine whose skip pop-up is open, or null.
  engine::SceneObject* SkipRequester() const { return _skipRequester.Get(); }
  // Forgets the requester, closes the pop-up; the player may walk again.
  void HideSkipPopup() override;

  // "GET X CASH!" with X = (PlayerLevel x 100 + 100) x 1.5; the walking player stops.
  void ShowInvestorPopup();
  void HideInvestorPopup();
  static std::string InvestorOfferText(int playerLevel);

private:
  engine::Task LevelEndSequence(int completeType, float collected);
  void RefreshResetGemButton();
  engine::Task LevelUpSequence(int level);
  void StartLevelUpPanel(int level);
  void CloseLevelUpPanel(float factor);
  void StarArrived(engine::SceneObject& star);
  void FreePlayer(bool canMove);
  void DepositAndContinue();

  // What the open pop-ups' videos and gems pay, handed over by the one that opened them.
  std::function<void()> _farmResetWatched;
  std::function<void()> _farmResetPaid;
  engine::Ref<engine::SceneObject> _skipRequester;
  std::function<void()> _skipWatched;

  std::mt19937 _starDirections{0x57a2u};
  int _starsInFlight = 0;
  // From a panel's opening to its payment; a second payment finds it false.
  bool _levelUpOpen = false;
  uint64_t _levelUpSequence = 0;
  // The levels reached while a panel was up, each owed its own panel.
  std::vector<int> _levelUpsOwed;

  // The in-world tap relay (EX_UIManagerTapRelay.cpp). Buttons on the base's world-space widgets
  // lie on InGameUiLayer, which the input dispatcher does not reach; the relay clicks them instead,
  // only while the farmer is in the base and the interface's input is on: a press and a release
  // on the same interactable button clicks it once, unless its top-most ancestor is tagged
  // "MainCanvas"; the walking joystick is hidden while a press that began on such a widget lasts.
public:
  static constexpr float LoadingFadeTime = 0.25f; // real seconds the loading screen fades in
  static constexpr int InGameUiLayer = 5;
  static constexpr const char* MainCanvasTag = "MainCanvas";

  engine::Ref<engine::SceneObject> Joystick;
  // Bit n set: layer n holds in-world interactable widgets.
  uint32_t _inGameInteractablesUiLayer = 1u << InGameUiLayer;
  // The in-world element under the finger when it went down, until it comes up.
  engine::Ref<engine::SceneObject> lastUIElement;

  void Update() override;
  // Whether some widget of the hits (or under the pointer) lies on a layer of the mask.
  bool IsPointerOverUiElement();
  bool IsPointerOverUiElement(const std::vector<engine::SceneObject*>& hits) const;
  // The widgets under the pointer, topmost first; null while the interface's input is off. The
  // list is reused by the next call.
  const std::vector<engine::SceneObject*>* GetEventSystemRaycastResults();
  // The topmost widget under the pointer on a layer of the mask, or null.
  engine::SceneObject* GetCurrentUIElement();
  // Clicks lastUIElement's button when uiElement is that same object and the rule allows it;
  // then forgets lastUIElement.
  void CheckUIElementSameAsLastUIElement(engine::SceneObject* uiElement);

private:
  bool OnInGameLayer(const engine::SceneObject& object) const;
  std::vector<engine::SceneObject*> _raycastResults;
  bool _joystickHiddenByRelay = false;
};

} // namespace game
