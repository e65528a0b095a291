#pragma once
// A machine turns batches of one resource into units of another over wall-clock time, also while
// the game is closed. The farmer feeds it from the wallet by standing in its deposit zone; each
// finished batch lands one unit on the machine's output pile. A batch never finishes while that
// pile is full: the running batch's start is held at now until the pile has room.
//
// Amounts move at the moment they leave their source: a deposit takes the unit from the wallet and
// puts it in the machine in the same call, and a batch's input and output change together; what
// flies afterwards is only a show, so stopping the game mid-flight loses and doubles nothing. A
// produced unit reaches the pile file and the machine's input in the store through a record of the
// pile amount owed, made durable before the file is written, so a kill between the two neither
// loses nor doubles the unit (as the piles do for a field trip's tally).
//
// The running batch's start is kept in the store as a date stamp; the catch-up moves it by whole
// intervals, so the part of an interval that passed while the game was closed carries over. A
// start later than now (the device's clock was set back) is stored as now: the batch waits one
// interval again, never more, and never finishes early. A jump forward pays at most the batches
// the input and the room on the pile allow.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/DateTime.h"
#include "game/content/MachineDef.h"
#include "game/core/StoredProperty.h"

#include <optional>
#include <string>

namespace engine {
class AudioSource;
class Button;
class Image;
class Text;
struct Template;
} // namespace engine

namespace game {

struct Resource;
class ResourceObjectHolder;

class MachineBehaviour : public engine::Component {
public:
  explicit MachineBehaviour(MachineDef def) : Def(std::move(def)) {}

  // Editor data: ids, resources, batch size and levels.
  const MachineDef Def;
  game::Resource* InputResource = nullptr;
  game::Resource* OutputResource = nullptr;
  // One model per level, same index as the levels; each carries an Animator ("IsWorking").
  std::vector<engine::Ref<engine::SceneObject>> MachineMeshes;
  ResourceObjectHolder* OutputResourceHolder = nullptr;
  // The unit model of the input, flown from the farmer into the machine on a deposit.
  const engine::Template* InputUnitTemplate = nullptr;
  engine::Ref<engine::Image> RemainingConvertBar;
  engine::Ref<engine::Image> RemainingConvertStripes; // the bar's striped strip; scrolls while working
  engine::Ref<engine::Text> ReqConvertText;
  engine::Ref<engine::Text> RemainingInputText; // its parent frame is hidden while the input is 0
  engine::Ref<engine::Text> RemainingConvertTimerText;
  engine::Ref<engine::Text> MachineNameText;
  engine::Ref<engine::Text> MachineLevelText;
  engine::Ref<engine::SceneObject> ArrowImage;
  engine::Ref<engine::Button> SkipButton; // its first child holds its label
  engine::Ref<engine::Image> DepositIcon;
  engine::Ref<engine::AudioSource> _audioSource; // optional
  bool canUpgrade = false; // the upgrade pad may take payment
  // The upgrade pad (a MachineUpgrade); shown while a next level exists.
  engine::Ref<engine::SceneObject> UpgradeArea;
  float soundTimer = 0.0f; // seconds since the working sound was started

  // Stored state, read at every access.
  int MachineLvl() const;
  float CurrentInputAmount() const;
  // The stamp as stored: empty while no batch runs.
  std::string ConvertStartTime() const;
  // Written 1 by the unlock pad; the machine itself does not read it.
  bool isMachineUnlocked() const;
  void SetUnlocked(bool unlocked);
  const MachineLevelDef& CurrentMachineLevel() const { return Def.MachineLevels[static_cast<size_t>(MachineLvl())]; }

  // Batch size: the content's amount less the production-cost stat (an amount); at least one unit.
  static float BatchSizeOf(float reqInputAmount, float costStat);
  // Seconds per batch: the time shortened by the production-speed stat (a fraction), truncated to
  // whole seconds; at least one.
  static int IntervalOf(float convertSpeed, float speedPercent);
  float BatchSize() const;
  // Seconds per batch: the level's time shortened by the production-speed stat, truncated to whole
  // seconds; at least one, since the catch-up counts whole intervals.
  int Interval() const;
  bool IsWorking() const { return CurrentInputAmount() >= BatchSize(); }
  // Units the output pile can still take.
  int Room() const;
  // Whole batches of input waiting.
  int Batches() const;
  // Seconds until the running batch finishes, from 0 (due) to the interval; nothing while no batch runs.
  std::optional<double> SecondsToNextBatch() const;

  // One input unit from the wallet into the machine, if the wallet holds any; the unit is shown
  // flying from the player (when given) into the machine.
  void DepositResource(engine::SceneObject* player = nullptr);
  // The skip button: opens the skip pop-up ("SKIP PRODUCTION TIME", the count a skip would make,
  // the output's icon), whose video finishes every batch that fits.
  void SkipRWBtn();
  // The reward for a watched video: every batch that fits finishes now; the pop-up closes.
  void SkipRWComplete();
  // The upgrade pad paid the price: the next level, its model and capacity.
  void UpgradeMachine();
  // Redraws the batch size (the skin's cost stat changed).
  void SetReqText();
  // Converts the batches whose intervals passed since the stored start, within the input and the
  // room; spawn places their units on the pile now (a focus regained) rather than at its build.
  void CheckOfflineConverts(bool spawn);
  // What the skip pop-up shows: how many units a skip would make now.
  int SkipCount() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

private:
  void SetSlider(double dt);
  void SetSound(float dt);
  void ConvertResources();
  void SetSkipBtn();
  void SetAnim();
  void SetLevelText();
  void ShowLevelModel();
  void PulseModel();
  void SetInputText();
  // One batch: input down by B, one unit onto the pile, the produce quest told.
  void ProduceOne(bool spawn);
  // Starts a batch now, or clears the start when fewer than B units wait.
  void RestartOrClearTimer();
  void WriteStart(std::optional<engine::DateTime> moment);
  // The clock rule on the running batch's start: one later than now is stored as now.
  void SettleStart();
  // After the upgrade's delay: the pad shows again with the next level's price, if there is one.
  void ReopenUpgrade();

  StoredPattern<int32_t> _level{"", "_Level", 0, {.Min = 0}};
  StoredPattern<float> _input{"", "_CurrentInputAmount", 0.0f, {.Min = 0.0f}};
  StoredPattern<std::string> _start{"", "_ConvertStartTime", ""};
  StoredPattern<bool> _unlocked{"", "_Unlocked", false};
  // The output pile's amount its file must hold after a batch; -1 when nothing is owed.
  StoredPattern<int32_t> _owedPile{"", "_PileOwed", -1, {.Min = -1}};

  // The stored start as a moment (whole seconds), kept beside the store so a frame parses nothing.
  std::optional<engine::DateTime> _startMoment;
  // What the display last showed, so an idle frame changes no widget.
  int _shownLeft = -1;
  float _shownInput = -1.0f;
  int _shownSkip = -1;
  bool _shownWorking = false;
};

} // namespace game
