#pragma once
// What the rest of the game asks of the screen overlay, by the names it has always used: the
// level bar and its experience stars, the field screen, the loading screen, the level-up and
// level-end panels, the message banner, and the farm-reset, skip and investor pop-ups. Each is a
// component of its own beside its builder (LevelBar.h, FieldScreen.h, LevelEndPanel.h, ...);
// this class only forwards to them. Any of them may be missing (a bare scene in a test): what
// would show on it is skipped.
//
// A new panel or page: a file pair in presentation/ with its component and its Build function
// (PopPanel as its base if it pops in and out), its test in tests/game/presentation/, one line
// in BuildScreen (PresentationBuilder.cpp), and here or in MenuManager only the operations that
// code outside the screens calls.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Screens.h"
#include "game/presentation/ExperienceStars.h"
#include "game/presentation/FarmResetPopup.h"
#include "game/presentation/FieldScreen.h"
#include "game/presentation/InWorldTapRelay.h"
#include "game/presentation/InvestorPopup.h"
#include "game/presentation/LevelBar.h"
#include "game/presentation/LevelEndPanel.h"
#include "game/presentation/LevelUpPanel.h"
#include "game/presentation/LoadingScreen.h"
#include "game/presentation/MessageBanner.h"
#include "game/presentation/SkipPopup.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct Resource;

class EX_UIManager : public engine::Singleton<EX_UIManager>, public Screens {
public:
  // The components, set by the screen's builder.
  engine::Ref<game::LevelBar> Bar;
  engine::Ref<game::ExperienceStars> Stars;
  engine::Ref<game::FieldScreen> Field;
  engine::Ref<game::LoadingScreen> Loading;
  engine::Ref<game::MessageBanner> Banner;
  engine::Ref<game::LevelEndPanel> LevelEnd;
  engine::Ref<game::LevelUpPanel> LevelUp;
  engine::Ref<game::FarmResetPopup> FarmReset;
  engine::Ref<game::SkipPopup> Skip;
  engine::Ref<game::InvestorPopup> Investor;
  engine::Ref<game::InWorldTapRelay> TapRelay;

  // The screen canvas: parent of the widgets made at run time.
  engine::Ref<engine::SceneObject> CanvasT;
  // The menu footer, hidden on entering a field.
  engine::Ref<engine::SceneObject> Footer;
  // The overlay's settings buttons, hidden while the level-end panel is up.
  std::vector<engine::Ref<engine::SceneObject>> _settingsBtns;
  // The cabin-camera button of the field screen, set by the cameras' builder; hidden while the
  // level-end panel is up.
  engine::Ref<engine::SceneObject> _fpsCamBtn;

  // The widgets of the components that gameplay and its tests read, taken from them on waking.
  engine::Ref<engine::SceneObject> LoadingScreen;
  engine::Ref<engine::SceneObject> LevelEndPanel;
  engine::Ref<engine::Text> FarmCountText;
  engine::Ref<engine::Image> CapacityBar;
  engine::Ref<engine::Image> SkipPopupIcon;

  // What the level bar shows, kept while no bar shows it.
  std::string LevelText;
  std::string XPText;
  float LevelFill = 0.0f;
  // The kind of the level end shown, or -1.
  int LevelEndKind = -1;

  void Awake() override;
  void Start() override;

  // Completes 250 ms (real time) after the call; true shows the screen and fades it in over
  // those 250 ms, false hides it at once.
  engine::Task ShowLoadingScreen(bool show) override;
  void ActivateLevelBar(bool isActive) override;
  void SetLevelBar() override;
  void ActivateFooterButtons(bool isActive) override;
  engine::SceneObject* ScreenCanvas() const override { return CanvasT.Get(); }

  void SpawnLevelStar(glm::vec3 clickPos) override;
  int StarsInFlight() const;

  // The level-up panel for the level just reached (PlayerLevel is already raised).
  void ShowLevelUpPanel() override;
  void LevelUpPanelNoThanks();
  void LevelUpPanelRWComplete();

  void ShowMessagePanel(std::string_view text, glm::vec4 textColor, std::function<void()> onComplete = {}) override;

  void SetCropCount(int current, int max) override;
  void UpdateCapacityBar(float percent, float collectedPercent) override;
  // 0 farm cleared, 1 capacity full, 2 leaving; the harvester has stopped already. Any other
  // kind is a fault of the caller: logged as an error, and no panel opens. While the panel is up
  // (until HideLevelEndPanel or the scene's reload) a second end is ignored.
  void ShowLevelEndPanel(int completeType) override;
  // The panel in the hierarchy, or without one its kind.
  bool IsLevelEndShown() const override;
  int ShownLevelEnd() const override { return LevelEndKind; }
  void LE_ContinueBtn();
  void LE_DepositRWBtn();
  void HideLevelEndPanel();

  void ShowFarmResetPopup(std::function<void()> onVideoWatched, std::function<void()> onGemsPaid) override;
  void ResetFarmRW();
  void ResetFarmGem();
  void HideFarmResetPopup() override;

  void ShowSkipPopup();
  void ShowSkipPopup(engine::SceneObject& requester, std::string_view title, std::string_view count,
                     const Resource* icon, std::function<void()> onVideoWatched) override;
  // The pop-up's video button, and the garden, tree or machine whose pop-up is open (or null).
  void SkipPopupRW();
  engine::SceneObject* SkipRequester() const;
  void HideSkipPopup() override;

  void ShowInvestorPopup();
  void HideInvestorPopup();

private:
  // The buttons over a field that give way to the level-end panel.
  void ShowRunButtons(bool shown);
};

} // namespace game
