#pragma once
// The panel that ends a field run ("Canvas/LevelEndPanel"): its title, the run's harvest counted
// up beside the crop's icon, then the continue button ("LE_ContinueBtn") and, for a full load,
// the deposit-and-go-on video button ("LE_DepositRWButton").
//
// Its timeline runs in real time, unaffected by the time scale: the title at once, the collected
// row 1 s after the panel opens counting up over 2 s, the buttons 3 s after it opens.
#include "engine/scene/Ref.h"
#include "engine/time/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/PopPanel.h"

#include <array>
#include <string_view>

namespace game {

class LevelEndPanel : public PopPanel {
public:
  // The titles of the level-end kinds, by completeType.
  static constexpr std::array<std::string_view, 3> Titles{"FARM CLEARED!", "CAPACITY FULL!", "LEAVING..."};
  static constexpr float TitleDelay = 1.0f; // real seconds from opening to the count
  static constexpr float CountTime = 2.0f;  // real seconds the count runs
  static constexpr float TitleMove = 0.3f;  // real seconds the title takes to its rest

  // The collected row is LE_CollectedText's parent.
  engine::Ref<engine::Text> LE_Text;
  engine::Ref<engine::SceneObject> LE_TextPos;
  engine::Ref<engine::Text> LE_CollectedText;
  engine::Ref<engine::Image> LE_Icon;
  engine::Ref<engine::SceneObject> LE_ReturnButton;
  engine::Ref<engine::SceneObject> LE_DepositRWButton;

  static bool IsKnownKind(int completeType) { return completeType >= 0 && completeType < static_cast<int>(Titles.size()); }

  // A known kind (0 farm cleared, 1 capacity full, 2 leaving); the harvester has stopped. The
  // field's layers are saved and the crop's fill animation is owed to the base.
  void Show(int completeType);
  // Loads the game scene again.
  void Continue();
  // Asks the video router for the deposit video; once it has paid, the loads of harvester and
  // wagon are halved (rounded up), the counter and load bar redrawn, the panel closed and the
  // deposit marked used for this run.
  void DepositRW();
  // Closes the panel and lets the harvester drive on.
  void Hide();

private:
  engine::Task Sequence(int completeType, float collected);
  void DepositAndContinue();
};

LevelEndPanel& BuildLevelEndPanel(engine::SceneObject& canvas);

} // namespace game
