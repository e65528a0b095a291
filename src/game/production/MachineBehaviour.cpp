/*
 * Turns stored input into units on an output pile, one batch per interval of wall-clock time. Each
 * frame Update settles the batch's start, holds it while the pile is full, redraws the sign, runs
 * the sound and then converts at most one due batch. Intervals missed while the game was closed or
 * unfocused are paid in bulk by CheckOfflineConverts, and a skip repeats ProduceOne until the pile
 * or the input runs out. Level, input and start live in the store under the machine's ID;
 * _startMoment mirrors the start, so a new start goes through WriteStart to keep the two equal.
 * The animator is not polled: code that changes the input or the level calls SetAnim afterwards.
 */
#include "game/production/MachineBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameTime.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManagerBase.h"
#include "game/core/HapticFeedback.h"
#include "game/core/ObjectPool.h"
#include "game/core/Particles.h"
#include "game/core/QuestHooks.h"
#include "game/core/Screens.h"
#include "game/core/Seam.h"
#include "game/core/SoundPlayer.h"
#include "game/core/Utilities.h"
#include "game/core/WhileAlive.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourceObjectHolder.h"
#include "game/economy/StatManager.h"
#include "game/production/MachineUpgrade.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <limits>

namespace game {

namespace {

// The whole seconds of a moment: what a stored stamp holds of it.
engine::DateTime WholeSeconds(engine::DateTime moment) {
  // Dropping the remainder rounds down, so a truncated now is never later than the real now and
  // SettleStart does not take it for a clock set back.
  return engine::DateTime{moment.Ticks - moment.Ticks % engine::TicksPerSecond};
}

// "yyyy-MM-dd HH:mm:ss" into a buffer, so holding a batch every frame formats without allocating.
struct StampText {
  // A stamp with a four-digit year takes 19 characters and the terminator, so 24 leaves a little
  // to spare.
  char Text[24];
  int Length;
};
StampText Format(engine::DateTime moment) {
  StampText stamp{};
  stamp.Length = std::snprintf(stamp.Text, sizeof stamp.Text, "%04d-%02d-%02d %02d:%02d:%02d", moment.Year(), moment.Month(),
                               moment.Day(), moment.Hour(), moment.Minute(), moment.Second());
  return stamp;
}

// "x" and the number in its shortest decimal form: 5 shows x5, 4.5 shows x4.5.
std::string BatchLabel(float b) {
  char text[32];
  std::snprintf(text, sizeof text, "x%g", static_cast<double>(b));
  return text;
}

// A missing stat manager or stat counts as 0, which leaves both the batch size and the interval at
// the content's values.
float StatOf(const engine::Services& services, StatEnum stat, bool percent) {
  auto* stats = StatManager::Instance(services);
  const Stat* s = stats ? stats->GetStat(stat) : nullptr;
  if (!s) return 0.0f;
  return percent ? s->PercentValue(services) : s->StatValue(services);
}

} // namespace

// The upper bound is the last level's index, so three levels give 0 to 2. The result indexes
// MachineLevels and MachineMeshes with no further check, which is why the bound follows the
// content rather than a fixed number.
int MachineBehaviour::MachineLvl() const {
  return _level.GetWithin(Services(), Def.MachineID, {.Min = 0, .Max = static_cast<int32_t>(Def.MachineLevels.size()) - 1});
}

float MachineBehaviour::CurrentInputAmount() const { return _input.Get(Services(), Def.MachineID); }

std::string MachineBehaviour::ConvertStartTime() const { return _start.Get(Services(), Def.MachineID); }

bool MachineBehaviour::isMachineUnlocked() const { return _unlocked.Get(Services(), Def.MachineID); }

void MachineBehaviour::SetUnlocked(bool unlocked) { _unlocked.Set(Services(), Def.MachineID, unlocked); }

// With 5 units and a cost stat of 1.5 a batch takes 3.5; with 2 units and a stat of 4 the
// difference is -2 and the floor makes it 1. The floor also keeps the division in Batches away
// from zero.
float MachineBehaviour::BatchSizeOf(float reqInputAmount, float costStat) { return std::max(reqInputAmount - costStat, 1.0f); }

// A speed of 10 seconds with a 0.25 stat gives 7.5, cut to 7. A stat of 1 or more would give zero
// or less, and the floor turns that into 1 second.
int MachineBehaviour::IntervalOf(float convertSpeed, float speedPercent) {
  return std::max(static_cast<int>(convertSpeed * (1.0f - speedPercent)), 1);
}

float MachineBehaviour::BatchSize() const {
  return BatchSizeOf(Def.ReqInputAmount, StatOf(Services(), StatEnum::Skin_ProductionCost, false));
}

int MachineBehaviour::Interval() const {
  return IntervalOf(CurrentMachineLevel().ConvertSpeed, StatOf(Services(), StatEnum::Skin_ProductionSpeed, true));
}

// The difference is taken in 64 bits so that no pair of limit and amount overflows. It goes
// negative when the pile holds more than its limit; callers treat that as no room instead of
// expecting zero.
int MachineBehaviour::Room() const {
  if (!OutputResourceHolder) return 0;
  const int64_t room = int64_t{OutputResourceHolder->ResourceLimit()} - OutputResourceHolder->resourceData.amount;
  return static_cast<int>(std::clamp<int64_t>(room, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// An input of 11 with a batch of 4 gives 2.75, so 2 batches. The cap is applied while the value is
// still a double, because converting one beyond the int range would be undefined.
int MachineBehaviour::Batches() const {
  // Whole batches stop at the int range: a stored input of any size converts no more than that.
  const double batches = std::floor(static_cast<double>(CurrentInputAmount()) / static_cast<double>(BatchSize()));
  return static_cast<int>(std::min(batches, static_cast<double>(std::numeric_limits<int>::max())));
}

// Room for 3 and input for 5 batches gives 3. The outer floor covers a pile above its limit, where
// Room is negative.
int MachineBehaviour::SkipCount() const { return std::max(std::min(Room(), Batches()), 0); }

// With a start of 12:00:00, an interval of 10 and a clock at 12:00:04 this gives 6. An overdue
// batch gives 0, not a negative figure, so the progress bar never passes full.
std::optional<double> MachineBehaviour::SecondsToNextBatch() const {
  if (!_startMoment) return std::nullopt;
  const engine::DateTime now = Services().Clock().Now();
  // Read by the clock rule, so a figure shown before the frame settles the start is already right.
  const engine::DateTime end = GameManagerBase::SettledStart(*_startMoment, now).AddSeconds(Interval());
  return std::max((end - now).TotalSeconds(), 0.0);
}

void MachineBehaviour::WriteStart(std::optional<engine::DateTime> moment) {
  // The cut comes before the comparison because _startMoment has no fraction of a second.
  // Comparing the raw moment would differ on nearly every frame of a full pile and write to the
  // store each time.
  if (moment) moment = WholeSeconds(*moment);
  // The stamp holds whole seconds: a write within the same second would store the same text.
  if (moment == _startMoment) return;
  _startMoment = moment;
  if (!moment) {
    _start.Set(Services(), Def.MachineID, std::string());
    return;
  }
  // The text goes to the store as a view under the pattern's own key, which avoids building a
  // string for a start that is held at now over many frames.
  const StampText stamp = Format(*moment);
  Services().Store().SetString(_start.Key(Def.MachineID), std::string_view(stamp.Text, static_cast<size_t>(stamp.Length)));
}

void MachineBehaviour::SettleStart() {
  if (!_startMoment) return;
  const engine::DateTime settled = GameManagerBase::SettledStart(*_startMoment, Services().Clock().Now());
  if (settled == *_startMoment) return;
  // Logged before WriteStart, while ConvertStartTime still returns the rejected stamp.
  engine::LogInfo("machine {}: the batch's start \"{}\" is later than now (the clock went back); it starts again now",
                  Def.MachineID, ConvertStartTime());
  WriteStart(settled);
}

void MachineBehaviour::Awake() {
  assert(InputResource && OutputResource && OutputResourceHolder && "a machine is built with its resources and pile");
  assert(MachineMeshes.size() == Def.MachineLevels.size() && "one model per level");
  _startMoment = engine::ParseStamp(ConvertStartTime());
}

void MachineBehaviour::Start() {
  const engine::Services& services = Services();
  // A save of a build that recorded a batch's unit apart from the pile's own record, left when the
  // game stopped: the record says what the file must hold. Batches now ride on the pile's record.
  const int32_t owed = _owedPile.Get(services, Def.MachineID);
  // This comes before the catch-up below, which measures the room from the pile's amount. The
  // record is cleared to -1 only after the pile is corrected; left in place, it would push the
  // pile back to this old amount at the next start.
  if (owed >= 0) {
    if (owed != OutputResourceHolder->resourceData.amount) {
      engine::LogInfo("machine {}: pile {} held {} but a batch left {}; rewritten", Def.MachineID,
                      OutputResourceHolder->Def.ID, OutputResourceHolder->resourceData.amount, owed);
      OutputResourceHolder->resourceData.amount = owed;
      OutputResourceHolder->AddResource(0, false);
    }
    _owedPile.Set(services, Def.MachineID, -1);
  }

  if (auto* name = MachineNameText.Get()) {
    std::string text;
    size_t from = 0;
    // Each word gets its own line: "Flour Mill" becomes "Flour", a line break, "Mill" and a final
    // line break. The comparison includes the size itself, so an empty name or one ending in a
    // space still runs a last pass with an empty word.
    while (from <= Def.MachineName.size()) {
      const size_t space = Def.MachineName.find(' ', from);
      text.append(Def.MachineName, from, space == std::string::npos ? std::string::npos : space - from).push_back('\n');
      if (space == std::string::npos) break;
      from = space + 1;
    }
    name->text = std::move(text);
  }
  if (auto* bar = RemainingConvertBar.Get()) bar->FillAmount = 0.0f;
  SetInputText();
  SetReqText();
  if (auto* timer = RemainingConvertTimerText.Get()) timer->text.clear();
  if (auto* arrow = ArrowImage.Get()) arrow->SetActive(true);
  // The limit must be set before the catch-up at the end of Start, since Room depends on it and
  // would otherwise measure against a limit that ignores the machine's level.
  OutputResourceHolder->SetResourceLimit(CurrentMachineLevel().Capacity);
  if (auto* skip = SkipButton.Get()) skip->Object().SetActive(false);
  // Matches the button just hidden, so SetSkipBtn touches it again only when there is something to
  // skip.
  _shownSkip = 0;
  SetLevelText();
  ShowLevelModel();
  if (auto* icon = DepositIcon.Get()) icon->color = InputResource->IconColor;
  canUpgrade = MachineLvl() < static_cast<int>(Def.MachineLevels.size()) - 1;
  if (auto* area = UpgradeArea.Get()) area->SetActive(canUpgrade);
  SetAnim();
  // Runs last because it needs the corrected pile amount and the level's capacity. Without
  // spawning, all the units reach the pile in a single call.
  CheckOfflineConverts(false);
}

void MachineBehaviour::OnApplicationFocus(bool focused) {
  if (focused) CheckOfflineConverts(true);
}

// The remembered amount starts at -1, below the stored range, so the first call draws even when
// the input is 0. The frame is found as the label's parent, which ties this to the way the sign is
// built.
void MachineBehaviour::SetInputText() {
  const float input = CurrentInputAmount();
  if (input == _shownInput) return;
  _shownInput = input;
  if (auto* label = RemainingInputText.Get()) {
    label->text = Utilities::ConvertToText(input, false);
    if (auto* frame = label->Object().Parent()) frame->SetActive(input != 0.0f);
  }
}

void MachineBehaviour::SetReqText() {
  if (auto* label = ReqConvertText.Get()) label->text = BatchLabel(BatchSize());
}

// Levels are stored from 0 and shown from 1, so a new machine reads LEVEL 1.
void MachineBehaviour::SetLevelText() {
  if (auto* label = MachineLevelText.Get()) label->text = "LEVEL " + std::to_string(MachineLvl() + 1);
}

void MachineBehaviour::ShowLevelModel() {
  const size_t level = static_cast<size_t>(MachineLvl());
  for (size_t i = 0; i < MachineMeshes.size(); ++i)
    if (auto* model = MachineMeshes[i].Get()) model->SetActive(i == level);
}

// Only the current level's animator is told, so after a level change this has to run again for the
// model that has just appeared.
void MachineBehaviour::SetAnim() {
  auto* model = MachineMeshes[static_cast<size_t>(MachineLvl())].Get();
  if (!model) return;
  if (auto* animator = model->GetComponent<engine::Animator>()) animator->SetBool("IsWorking", IsWorking());
}

void MachineBehaviour::PulseModel() {
  auto* model = MachineMeshes[static_cast<size_t>(MachineLvl())].Get();
  if (!model) return;
  auto& tweens = Services().Tweens();
  // A pulse still running is finished first. The new one is relative to the present scale, so
  // starting it halfway through another would leave the model slightly too large for good.
  tweens.Complete(*model);
  // Two loops of 0.125 seconds grow the model by 0.0125 and bring it back, a quarter of a second
  // in all.
  tweens.Scale(*model, glm::vec3(0.0125f), 0.125).SetRelative().SetLoops(2, engine::LoopType::Yoyo);
}

void MachineBehaviour::Update() {
  const engine::Services& services = Services();
  const double dt = services.Time().DeltaTime;
  // Comes first so that the display and the conversion below work from a start that is not in the
  // future.
  SettleStart();
  // Hold while full: the running batch starts again once the pile has room.
  if (OutputResourceHolder->isFull() && CurrentInputAmount() > 0.0f) WriteStart(services.Clock().Now());
  SetSlider(dt);
  SetSound(static_cast<float>(dt));
  ConvertResources();
  // Placed after the conversion, so the count on the button already leaves out a batch finished in
  // this frame.
  SetSkipBtn();
}

void MachineBehaviour::SetSlider(double dt) {
  SetInputText();
  const bool working = IsWorking();
  // The widgets are reset once, in the first frame without work. Setting _shownLeft to -1 makes
  // the next batch write its timer even if it begins at the same whole second that was last shown.
  if (!working) {
    if (_shownWorking) {
      if (auto* bar = RemainingConvertBar.Get()) bar->FillAmount = 0.0f;
      if (auto* timer = RemainingConvertTimerText.Get()) timer->text.clear();
      if (auto* arrow = ArrowImage.Get()) arrow->SetActive(true);
      _shownLeft = -1;
      _shownWorking = false;
    }
    return;
  }
  if (!_shownWorking) {
    if (auto* arrow = ArrowImage.Get()) arrow->SetActive(false);
    _shownWorking = true;
  }
  if (const std::optional<double> left = SecondsToNextBatch()) {
    const double t = Interval();
    // With an interval of 10 and 4 seconds left the bar stands at 0.6. While a full pile holds the
    // start at now, the time left stays near the whole interval and the bar near empty.
    if (auto* bar = RemainingConvertBar.Get()) bar->FillAmount = static_cast<float>(1.0 - *left / t);
    // Whole seconds change once a second: the label is redrawn then, not every frame.
    const int whole = static_cast<int>(std::max(*left, 0.0));
    if (whole != _shownLeft) {
      if (auto* timer = RemainingConvertTimerText.Get()) timer->text = Utilities::FormatTime(static_cast<float>(*left));
      _shownLeft = whole;
    }
  }
  if (auto* stripes = RemainingConvertStripes.Get())
    stripes->UvRect = {stripes->UvRect.x - 0.5f * static_cast<float>(dt), 0.0f, 6.0f, 1.0f};
}

// A timer of 0 means that the clip is to be started; any other value means it is playing. For a
// clip of 3 seconds the timer returns to 0 once it reaches 3, and the next frame plays the clip
// again. The volume is set every working frame, so a changed effects setting is heard during a
// clip.
void MachineBehaviour::SetSound(float dt) {
  auto* source = _audioSource.Get();
  if (!source) return;
  if (!IsWorking()) {
    if (soundTimer != 0.0f) {
      soundTimer = 0.0f;
      source->Stop();
    }
    return;
  }
  auto* sounds = Seam<SoundPlayer>(Services());
  if (!sounds) return;
  source->SetVolume(sounds->EffectsVolume());
  const float t = soundTimer;
  soundTimer += dt;
  const auto& clip = sounds->GetAudioClip(SoundEnum::Machine);
  if (t == 0.0f) {
    if (clip) source->PlayOneShot(clip, sounds->GetAudioVolume(SoundEnum::Machine));
  } else if (clip && t + dt >= static_cast<float>(clip->Length())) {
    soundTimer = 0.0f;
  }
}

void MachineBehaviour::ConvertResources() {
  if (!IsWorking() || OutputResourceHolder->isFull() || !_startMoment) return;
  const engine::DateTime now = Services().Clock().Now();
  // A batch is due at the exact end of its interval: started at 12:00:00 with 10 seconds, it
  // converts at 12:00:10. The next one then starts from now, so the lateness of a frame is not
  // carried over as it is in the catch-up.
  if (_startMoment->AddSeconds(Interval()) > now) return;
  ProduceOne(true);
  RestartOrClearTimer();
  SetAnim();
}

// Does not check the input or the room itself; callers make sure that a whole batch waits and the
// pile can take a unit. Restarting the timer is also left to them, so a skip can make many batches
// and restart once.
void MachineBehaviour::ProduceOne(bool spawn) {
  const engine::Services& services = Services();
  _input.Set(services, Def.MachineID, CurrentInputAmount() - BatchSize());
  // The pile records what its file must hold in the same store commit as the input taken, and the
  // writer makes that commit durable before it writes the file.
  OutputResourceHolder->AddResource(1, spawn);
  if (auto* quests = Seam<QuestHooks>(services)) quests->UpdateProduceQuest(OutputResource, 1);
}

// With a batch of 4, 7 units left start a new interval and 3 clear the start.
void MachineBehaviour::RestartOrClearTimer() {
  if (CurrentInputAmount() < BatchSize()) WriteStart(std::nullopt);
  else WriteStart(Services().Clock().Now());
}

void MachineBehaviour::SetSkipBtn() {
  auto* skip = SkipButton.Get();
  if (!skip) return;
  // Shown while working, with the count a skip would finish; hidden when it would finish none.
  const int count = IsWorking() ? SkipCount() : 0;
  if (count != _shownSkip) {
    if (count > 0)
      if (auto* label = skip->Object().GetComponentInChildren<engine::Text>()) label->text = "SKIP x" + std::to_string(count);
    skip->Object().SetActive(count > 0);
    _shownSkip = count;
  }
}

void MachineBehaviour::CheckOfflineConverts(bool spawn) {
  const engine::Services& services = Services();
  // The store is the truth here: what a frame keeps beside it is taken again.
  _startMoment = engine::ParseStamp(ConvertStartTime());
  SettleStart();
  const int t = Interval();
  const int elapsed = GameManagerBase::TimeRepeatCount(services.Clock(), static_cast<float>(t), ConvertStartTime());
  // With an interval of 10, a start at 12:00:00 and a clock at 12:00:35, three intervals have
  // passed. Given input for 5 batches and room for 8, n is 3 and the start moves to 12:00:30,
  // keeping the 5 seconds already run. A negative room ends in the return below.
  const int n = std::min({elapsed, Batches(), Room()});
  if (n <= 0) return;
  std::optional<engine::DateTime> start = engine::ParseStamp(ConvertStartTime());
  if (!start) return;
  // Read once, so the amount taken and the check for a remaining batch use the same size. Since n
  // is at most Batches(), the machine holds the input that is taken.
  const float b = BatchSize();
  // The whole catch-up reaches the store, in one commit, before the pile's file: one file write
  // when the units are placed later by the pile.
  _input.Set(services, Def.MachineID, CurrentInputAmount() - b * static_cast<float>(n));
  start = start->AddSeconds(static_cast<double>(t) * n);
  WriteStart(start);
  if (spawn) {
    for (int i = 0; i < n; ++i) OutputResourceHolder->AddResource(1, true);
  } else {
    OutputResourceHolder->AddResource(n, false);
  }
  // The quest is told once per unit, as ProduceOne does, whichever way the units were placed.
  if (auto* quests = Seam<QuestHooks>(services))
    for (int i = 0; i < n; ++i) quests->UpdateProduceQuest(OutputResource, 1);
  if (CurrentInputAmount() < b) WriteStart(std::nullopt);
  SetAnim();
}

void MachineBehaviour::DepositResource(engine::SceneObject* player) {
  auto* wallet = ResourceManager::Instance(Services());
  if (!wallet || InputResource->Count <= 0.0f) return;
  const engine::Services& services = Services();
  // The unit leaves the wallet and enters the machine together; the flight below is only a show.
  wallet->SpendResource(InputResource->ID, 1.0f);
  _input.Set(services, Def.MachineID, CurrentInputAmount() + 1.0f);
  // Only a machine without a start gets one here; a deposit during a running batch must not set
  // its progress back. With a batch of 4, the fourth unit is the one that starts the clock.
  if (IsWorking() && !_startMoment) WriteStart(services.Clock().Now());
  SetAnim();

  auto* model = MachineMeshes[static_cast<size_t>(MachineLvl())].Get();
  auto* pool = ObjectPool::Instance(services);
  engine::SceneObject* unit = (pool && InputUnitTemplate && model) ? pool->GetPooledObject(*InputUnitTemplate, nullptr) : nullptr;
  // With no pool, template or model there is nothing to fly, and the pulse alone marks the
  // deposit. The amounts have already moved by this point.
  if (!unit) {
    PulseModel();
    return;
  }
  const glm::vec3 from = (player ? player->Position() : Object().Position()) + glm::vec3(0.0f, 1.0f, 0.0f);
  unit->SetParent(model, false);
  // Set after the parent, so the unit begins above the farmer whatever the model's own place is.
  // Rotation and scale are set as well, because a pooled unit may still carry those of an earlier
  // use.
  unit->SetPosition(from);
  unit->LocalRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  unit->LocalScale = glm::vec3(0.75f);
  auto& tweens = services.Tweens();
  auto& random = services.Random();
  const glm::vec3 turn(static_cast<float>(random.Range(-90, 89)), static_cast<float>(random.Range(-90, 89)),
                       static_cast<float>(random.Range(-90, 89)));
  tweens.LocalRotate(*unit, turn, 0.5);
  // Waits 0.25 seconds and shrinks for 0.25, so it ends together with the turn and the jump, which
  // both take 0.5.
  tweens.Scale(*unit, 0.1f, 0.25).SetDelay(0.25);
  engine::Ref<engine::SceneObject> flying = unit->SelfRef();
  tweens.LocalJump(*unit, glm::vec3(0.0f, 0.5f, 0.0f), 0.5f, 1, 0.5).OnComplete([this, flying] {
    const engine::Services& s = Services();
    PulseModel();
    HapticFeedback::RigidImpact(s.Haptics());
    if (auto* sound = Seam<SoundPlayer>(s)) sound->PlaySound(SoundEnum::Drop);
    if (auto* u = flying.Get()) {
      // Full scale is restored before the unit goes back, or its next user would receive it shrunk
      // to 0.1.
      u->LocalScale = glm::vec3(1.0f);
      if (auto* p = ObjectPool::Instance(s)) p->ReturnPooledObject(*u);
    }
  });
}

// The count shown is the one at opening. The reward works from the pile and the input as they are
// when it arrives, so it may make a different number.
void MachineBehaviour::SkipRWBtn() {
  if (auto* ui = Seam<Screens>(Services()))
    ui->ShowSkipPopup(Object(), "SKIP PRODUCTION TIME", "x" + std::to_string(SkipCount()), OutputResource,
                      WhileAlive(*this, [](MachineBehaviour& machine) { machine.SkipRWComplete(); }));
}

// Both limits are read again before each batch: an input of 11 with a batch of 4 and room for 3
// makes 2 and leaves 3, which clears the timer. If the pile filled first, the waiting batch begins
// a whole interval from now.
void MachineBehaviour::SkipRWComplete() {
  while (Room() > 0 && Batches() > 0) ProduceOne(true);
  RestartOrClearTimer();
  if (auto* skip = SkipButton.Get()) skip->Object().SetActive(false);
  _shownSkip = 0;
  SetAnim();
  if (auto* ui = Seam<Screens>(Services())) ui->HideSkipPopup();
}

void MachineBehaviour::UpgradeMachine() {
  const engine::Services& services = Services();
  const int last = static_cast<int>(Def.MachineLevels.size()) - 1;
  if (MachineLvl() >= last) return;
  // Payment is closed and the pad hidden before the level changes, and they stay so until
  // ReopenUpgrade runs a second later. Setting mustExit now means the pad already has it when it
  // reappears under the farmer.
  canUpgrade = false;
  if (auto* area = UpgradeArea.Get()) {
    area->SetActive(false);
    if (auto* pad = area->GetComponent<MachineUpgrade>()) pad->mustExit = true;
  }
  for (auto& model : MachineMeshes)
    if (auto* m = model.Get()) m->SetActive(false);
  // The model, label, capacity and quest lines below all read the level from the store, so this
  // write has to come before them.
  _level.Set(services, Def.MachineID, MachineLvl() + 1);
  ShowLevelModel();
  PulseModel();
  SetLevelText();
  if (auto* particles = Seam<Particles>(services)) particles->CloudBurst(Object().Position(), 2.0f);
  HapticFeedback::RigidImpact(services.Haptics());
  if (auto* sound = Seam<SoundPlayer>(services)) sound->PlaySound(SoundEnum::Upgrade);
  OutputResourceHolder->SetResourceLimit(CurrentMachineLevel().Capacity);
  OutputResourceHolder->SetFillRW();
  OutputResourceHolder->SetCountText();
  SetAnim();
  if (auto* quests = Seam<QuestHooks>(services)) quests->UpdateUpgradeQuest(Def.MachineID, MachineLvl());
  // The delay is given a reference to this component, which ties the callback to the machine it
  // captures.
  services.Delays().After(1.0, engine::TimeBase::Real, [this] { ReopenUpgrade(); }, engine::RefOf<engine::Component>(this));
}

void MachineBehaviour::ReopenUpgrade() {
  canUpgrade = MachineLvl() < static_cast<int>(Def.MachineLevels.size()) - 1;
  auto* area = UpgradeArea.Get();
  if (!area || !canUpgrade) return;
  area->SetActive(true);
  if (auto* pad = area->GetComponent<MachineUpgrade>()) {
    // The level just reached carries the price of leaving it, so this is the cost of the next
    // upgrade. At the last level the return above keeps the pad hidden.
    pad->SetRemainingAmount(CurrentMachineLevel().UpgradeCost);
    pad->SetArea(*this);
  }
}

} // namespace game
