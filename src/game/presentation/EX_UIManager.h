#pragma once
// What the screen overlay shows: level bar, the field screen (crop counter, load bar, leave
// button), loading screen, level-up and level-end panels, and the farm-reset pop-up. Any widget
// may be missing (a bare scene in a test): what would show on it is skipped.
//
// The level-end panel's timeline runs in real time, unaffected by the time scale: the title at
// once, the collected row 1 s after the panel opens counting up over 2 s, the return button 3 s
// after it opens.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/StoredProperty.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class EX_UIManager : public engine::Singleton<EX_UIManager> {
public:
  // The titles of the level-end kinds, by completeType.
  static constexpr std::array<std::string_view, 3> LevelEndTitles{"FARM CLEARED!", "CAPACITY FULL!", "LEAVING..."};
  static constexpr float LevelEndTitleDelay = 1.0f;  // real seconds from opening to the count
  static constexpr float LevelEndCountTime = 2.0f;   // real seconds the count runs
  static constexpr float LevelEndTitleMove = 0.3f;   // real seconds the title takes to its rest
  static constexpr float ResetGemCost = 25.0f;

  // The screen canvas: parent of the widgets made at run time.
  engine::Ref<engine::SceneObject> CanvasT;
  engine::Ref<engine::SceneObject> LoadingScreen;
  engine::Ref<engine::SceneObject> PlayerLevelBarPanel;
  engine::Ref<engine::Text> PlayerLevelText;
  engine::Ref<engine::Text> PlayerXPText;
  engine::Ref<engine::Image> PlayerLevelBar;
  engine::Ref<engine::SceneObject> LevelUpPanel;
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

  std::string LevelText;
  std::string XPText;
  float LevelFill = 0.0f;
  // The kind of the level end shown, or -1.
  int LevelEndKind = -1;
  float CapacityPercent = 0.0f;
  float CollectedPercent = 0.0f;

  void Awake() override;
  void Start() override;

  // Completes 250 ms (real time) after the call; true shows the screen and fades its image in
  // from alpha 0 to 1 over those 250 ms, false hides it at once.
  engine::Task ShowLoadingScreen(bool show);
  void ActivateLevelBar(bool isActive);
  void SetLevelBar();
  void ShowLevelUpPanel();
  void ActivateFooterButtons(bool isActive);

  // The field screen's crop counter: "current/max".
  void SetCropCount(int current, int max);
  // The field screen's load bar: the whole units loaded, and the partial crop of the next one.
  void UpdateCapacityBar(float percent, float collectedPercent);
  // 0 farm cleared, 1 capacity full, 2 leaving; the harvester has stopped already. Any other
  // kind is a fault of the caller: logged as an error, and no panel opens. While the panel is up
  // (until HideLevelEndPanel or the scene's reload) a second end is ignored.
  void ShowLevelEndPanel(int completeType);
  // The level-end panel's return button: loads the game scene again.
  void LE_ContinueBtn();
  // The level-end panel's deposit button: asks the video router to deposit and go on.
  void LE_DepositRWBtn();
  // Closes the level-end panel and lets the harvester drive on.
  void HideLevelEndPanel();

  // The farm-reset pop-up; its gem button takes a press only from 25 gems.
  void ShowFarmResetPopup();
  // The pop-up's video button.
  void ResetFarmRW();
  // The pop-up's gem button: the farm named to the video router pays and grows back.
  void ResetFarmGem();
  // Forgets the farm and closes the pop-up.
  void HideFarmResetPopup();

private:
  engine::Task LevelEndSequence(int completeType, float collected);
  void RefreshResetGemButton();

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
