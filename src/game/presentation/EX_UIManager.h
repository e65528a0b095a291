#pragma once
// What the screen overlay shows: level bar, crop counter, loading screen, level-up and
// level-end panels. Their widgets come with the user interface; the state they show lives here.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class EX_UIManager : public engine::Singleton<EX_UIManager> {
public:
  // The screen canvas: parent of the widgets made at run time.
  engine::Ref<engine::SceneObject> CanvasT;
  engine::Ref<engine::SceneObject> LoadingScreen;
  engine::Ref<engine::SceneObject> PlayerLevelBarPanel;
  engine::Ref<engine::Text> PlayerLevelText;
  engine::Ref<engine::Text> PlayerXPText;
  engine::Ref<engine::Image> PlayerLevelBar;
  engine::Ref<engine::SceneObject> LevelUpPanel;
  engine::Ref<engine::SceneObject> LevelEndPanel;

  std::string FarmCountText;
  std::string LevelText;
  std::string XPText;
  float LevelFill = 0.0f;
  int LevelEndKind = -1;
  float CapacityPercent = 0.0f;
  float CollectedPercent = 0.0f;

  void Awake() override;

  // Completes 250 ms (real time) after the call; true shows the screen, false hides it at once.
  engine::Task ShowLoadingScreen(bool show);
  void ActivateLevelBar(bool isActive);
  void SetLevelBar();
  void ShowLevelUpPanel();
  void SetCropCount(int current, int max);
  // The field screen's load bar: the whole units loaded, and the partial crop of the next one.
  void UpdateCapacityBar(float percent, float collectedPercent);
  // 0 farm cleared, 1 capacity full, 2 leaving.
  void ShowLevelEndPanel(int completeType);
  // The level-end panel's return button: loads the game scene again.
  void LE_ContinueBtn();
};

} // namespace game
