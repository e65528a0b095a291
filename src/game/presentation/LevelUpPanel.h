#pragma once
// The level-up panel ("Canvas/LevelUpPanel"; its content "Content" holds the level caption
// "LUP_Panel_LevelText", the reward lines under "RewardRow", the triple-reward video button
// "LUP_Panel_RWBtn" and "LUP_Panel_NoThanksBtn").
//
// Its steps run in game time: 0 to 8 over about 2.2 s. The walking player stops, and input is
// off until the coin line shows (the area line, when one opens). A level-up while a panel is up
// gets its own panel once that one closes.
#include "engine/scene/Ref.h"
#include "engine/time/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/PopPanel.h"

#include <cstdint>
#include <span>
#include <vector>

namespace game {

// What the level-up panel reads of a map lock.
struct AreaLock {
  int ReqLevel = 0;
  bool isUnlocked = false;
  bool MoveCam = false;
  int AreaIndex = 0;
};

class LevelUpPanel : public PopPanel {
public:
  static constexpr float Gems = 10.0f;

  engine::Ref<engine::Image> LUP_Panel_Slider;
  // The portrait; the farmer's face until skins come.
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
  // The map locks as the panel sees them; the map fills it.
  std::vector<AreaLock> MapLocks;

  // The rewards of the last panel, paid by its buttons.
  float GemAmount = 0.0f;
  float MoneyAmount = 0.0f;
  // The step reached (0 to 8), or -1 while no panel is up.
  int Step = -1;
  // The area the panel shown opens, 0 for none.
  int Area = 0;

  // For the level just reached (PlayerLevel is already raised).
  void Show(int level);
  // The decline button: the plain rewards. Pays once per panel shown; a second tap during the
  // pop-out, or a call with no panel up, pays nothing.
  void NoThanks();
  // The triple-reward video paid: three times each reward, under the same once-per-panel rule.
  void RWComplete();

  // The area a level-up to `level` opens: the first lock of that level still locked whose
  // opening moves the camera, or 0.
  static int OpenedArea(std::span<const AreaLock> locks, int level);
  // The coins of reaching `level`: LevelMoneyRewards[level - 1]. Past the end of the list the
  // last entry, below 1 or with no list 0; either is logged as a fault of the content.
  static float LevelMoneyReward(std::span<const int> rewards, int level);

private:
  void Begin(int level);
  engine::Task Sequence(int level);
  void Close(float factor);

  // From a panel's opening to its payment; a second payment finds it false.
  bool _open = false;
  uint64_t _sequence = 0;
  // The levels reached while a panel was up, each owed its own panel.
  std::vector<int> _owed;
};

// Built last of the panels: a level-up shows over a pop-up it interrupts.
LevelUpPanel& BuildLevelUpPanel(engine::SceneObject& canvas);

} // namespace game
