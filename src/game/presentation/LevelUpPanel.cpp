/*
 * Plays a level-up as a timed reveal, then pays its reward. Show either begins a panel or queues
 * the level in _owed while one is open; Begin halts the player, turns the input off and starts
 * Sequence, which sets the amounts at step 3 and gives the input back when the reward lines are
 * out. NoThanks and RWComplete both end in Close, which pays the amounts once or threefold and
 * then begins the next owed level. _open guards the payment, and Step records how far the reveal
 * has come.
 */
#include "game/presentation/LevelUpPanel.h"

#include "engine/log/Log.h"
#include "engine/scene/Services.h"
#include "engine/time/CoroutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/EX_GameManager.h"
#include "game/core/Utilities.h"
#include "game/core/WhileAlive.h"
#include "game/economy/ResourceManager.h"
#include "game/presentation/PanelKit.h"
#include "game/services/EventManager.h"
#include "game/services/RWManager.h"

#include <fmt/format.h>

#include <string>

namespace game {

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

void SetInput(const engine::Services& services, bool enabled) {
  if (auto* events = EventManager::Instance(services)) events->EnableEventSystem(enabled);
}

// A reward line: hidden and shrunk at the start, then popped to full size with its amount.
void HideLine(const engine::Ref<engine::SceneObject>& line) {
  if (auto* o = line.Get()) {
    o->SetActive(false);
    o->LocalScale = glm::vec3(0.01f);
  }
}

// Grows the line from the 0.01 that HideLine left to full size; OutBack overshoots a little before
// settling. A null amount leaves the text alone, as the "REWARDS" heading needs; otherwise the
// Text found at or under the line takes it, which is "Amount" in a tile.
void PopLine(engine::TweenManager& tweens, const engine::Ref<engine::SceneObject>& line, const std::string* amount) {
  auto* o = line.Get();
  if (!o) return;
  tweens.Scale(*o, 1.0f, 0.125).SetEase(engine::Ease::OutBack);
  o->SetActive(true);
  if (amount)
    if (auto* text = o->GetComponentInChildren<engine::Text>()) text->text = *amount;
}

} // namespace

// The lock's level must equal the one given, so an area due at level 3 is announced at 3 and not
// at 4. The first match in list order wins, and 0 stands for no area, which is what Sequence
// tests.
int LevelUpPanel::OpenedArea(std::span<const AreaLock> locks, int level) {
  for (const AreaLock& lock : locks)
    if (lock.ReqLevel == level && !lock.isUnlocked && lock.MoveCam) return lock.AreaIndex;
  return 0;
}

// Level 1 takes entry 0. With rewards {10, 20, 30}, level 2 pays 20, level 5 pays the last entry,
// 30, and level 0 pays 0; an empty list pays 0 too. Both fallbacks log a warning.
float LevelUpPanel::LevelMoneyReward(std::span<const int> rewards, int level) {
  const int index = level - 1;
  if (index >= 0 && index < static_cast<int>(rewards.size()))
    return static_cast<float>(rewards[static_cast<size_t>(index)]);
  if (index < 0 || rewards.empty()) {
    engine::LogWarning("level-up panel: no coin reward for level {} (levels.json levelMoneyRewards holds {}); paying 0",
                       level, rewards.size());
    return 0.0f;
  }
  engine::LogWarning("level-up panel: level {} is past the end of levels.json levelMoneyRewards ({} entries); paying "
                     "the last entry",
                     level, rewards.size());
  return static_cast<float>(rewards.back());
}

void LevelUpPanel::Show(int level) {
  // Each level pays through its own panel: a second level-up waits for the first to close.
  if (_open) {
    _owed.push_back(level);
    return;
  }
  Begin(level);
}

void LevelUpPanel::Begin(int level) {
  _open = true;
  LetPlayerWalk(false);
  SetInput(Services(), false);
  engine::CoroutineRunner& coroutines = Services().Coroutines();
  // A sequence still running would go on changing the same widgets and Step, so it is stopped
  // before the new one starts.
  coroutines.Stop(_sequence);
  _sequence = coroutines.Start(Sequence(level), engine::RefOf<engine::Component>(this));
}

// The waits add up to these times after opening: bar at 0.2 s, new level number at 0.7, heading at
// 0.95, gems at 1.0, coins at 1.05. With no area the triple offer comes at 1.15 and the decline
// button at 2.15; an area line at 1.1 moves both 0.05 later.
engine::Task LevelUpPanel::Sequence(int level) {
  auto& tweens = Services().Tweens();
  Step = 0;
  SetShown(LUP_Panel_RWBtn, false);
  SetShown(LUP_Panel_NoThanksBtn, false);
  for (const auto* line : {&LUP_Panel_Gem, &LUP_Panel_Money, &LUP_Panel_Area, &LUP_Panel_RewardsText}) HideLine(*line);
  if (auto* slider = LUP_Panel_Slider.Get()) slider->FillAmount = 0.0f;
  // PlayerLevel counts from 0: the level just left shows as `level`.
  if (auto* t = LUP_Panel_LevelText.Get()) t->text = "Level " + std::to_string(level);
  Open();

  co_await engine::Seconds{0.2};
  Step = 1;
  if (auto* slider = LUP_Panel_Slider.Get()) {
    engine::Ref<engine::Image> fill = engine::RefOf(slider);
    // The captured Ref covers an image destroyed during the tween: the getter then reports the
    // target, 1, and the setter does nothing.
    tweens.To<float>([fill] { return fill ? fill->FillAmount : 1.0f; },
                     [fill](float amount) {
                       if (fill) fill->FillAmount = amount;
                     },
                     1.0f, 0.5, *slider);
  }

  // As long as the fill tween, so the number changes when the bar is full.
  co_await engine::Seconds{0.5};
  Step = 2;
  if (auto* t = LUP_Panel_LevelText.Get()) {
    t->text = "Level " + std::to_string(level + 1);
    // Relative and yoyo over two loops: from 1 the text swells to 1.05 and returns, 0.125 s each
    // way, which fills the 0.25 s wait below.
    tweens.Scale(t->Object(), glm::vec3(0.05f), 0.125).SetRelative().SetLoops(2, engine::LoopType::Yoyo);
  }

  co_await engine::Seconds{0.25};
  Step = 3;
  auto* gm = EX_GameManager::Instance(Services());
  // The reward lines, the triple offer and Close read these members instead of looking the reward
  // up again.
  GemAmount = Gems;
  MoneyAmount = gm ? LevelMoneyReward(gm->Experience.LevelMoneyRewards, level) : 0.0f;
  Area = OpenedArea(MapLocks, level);
  PopLine(tweens, LUP_Panel_RewardsText, nullptr);

  co_await engine::Seconds{0.05};
  Step = 4;
  const std::string gems = fmt::format("{}", GemAmount);
  PopLine(tweens, LUP_Panel_Gem, &gems);

  co_await engine::Seconds{0.05};
  Step = 5;
  const std::string coins = Utilities::ConvertToText(MoneyAmount, false);
  PopLine(tweens, LUP_Panel_Money, &coins);
  // Input returns once the last reward line has been popped: here without an area, after the
  // area's line with one.
  if (Area == 0) {
    SetInput(Services(), true);
  } else {
    co_await engine::Seconds{0.05};
    Step = 6;
    const std::string area = "AREA " + std::to_string(Area);
    PopLine(tweens, LUP_Panel_Area, &area);
    SetInput(Services(), true);
  }

  co_await engine::Seconds{0.1};
  Step = 7;
  // The factor 3 must match the one RWComplete passes to Close, or the button would promise a
  // different sum: 200 coins are offered as 600.
  if (auto* t = LUP_Panel_RW_GemText.Get()) t->text = Utilities::ConvertToText(GemAmount * 3.0f, false);
  if (auto* t = LUP_Panel_RW_MoneyText.Get()) t->text = Utilities::ConvertToText(MoneyAmount * 3.0f, false);
  SetShown(LUP_Panel_RWBtn, true);

  co_await engine::Seconds{1.0};
  Step = 8;
  SetShown(LUP_Panel_NoThanksBtn, true);
}

void LevelUpPanel::NoThanks() { Close(1.0f); }

void LevelUpPanel::RWComplete() { Close(3.0f); }

// _open falls before anything is paid, and the sequence is stopped so that it cannot bring buttons
// up on a closing panel. A reward of 150 coins pays 150 at factor 1 and 450 at factor 3.
void LevelUpPanel::Close(float factor) {
  // The buttons still take taps while the panel pops out: only the first one pays.
  if (!_open) {
    engine::LogInfo("level-up panel: already paid; the tap pays nothing");
    return;
  }
  _open = false;
  // The video can pay before the last step: the rest of the sequence has nothing to show.
  Services().Coroutines().Stop(_sequence);
  if (Step < 5) SetInput(Services(), true);
  Step = -1;
  if (auto* wallet = ResourceManager::Instance(Services())) {
    wallet->AddResource("Gem", GemAmount * factor, false);
    wallet->AddResource("Coin", MoneyAmount * factor, false);
  }
  engine::Ref<LevelUpPanel> self = engine::RefOf(this);
  auto next = [self] {
    auto* panel = self.Get();
    // A Show during the pop-out finds _open false and begins at once; the queue then waits for
    // that panel's own Close.
    if (!panel || panel->_open || panel->_owed.empty()) return;
    const int level = panel->_owed.front();
    panel->_owed.erase(panel->_owed.begin());
    panel->Begin(level);
  };
  if (IsUp())
    Hide(Object(), next);
  else
    next();
  LetPlayerWalk(true);
  auto* gm = EX_GameManager::Instance(Services());
  if (gm && gm->OnLevelUpPanelClosed.ListenerCount() > 0) gm->OnLevelUpPanelClosed.Invoke();
}

namespace {

const glm::vec4 RewardGold{0.98f, 0.72f, 0.16f, 1.0f};
const glm::vec4 Tile{0.95f, 0.89f, 0.76f, 1.0f};
const glm::vec4 Brown{0.55f, 0.35f, 0.15f, 1.0f};
const glm::vec4 Grey{0.62f, 0.6f, 0.56f, 1.0f};

// A reward tile: its icon over its amount.
engine::SceneObject& RewardLine(engine::SceneObject& row, std::string name, std::string_view icon) {
  using namespace widgets;
  auto& line = Child(row, std::move(name));
  Centered(line, {120.0f, 116.0f});
  Fill(line, Tile, 24.0f).RaycastTarget = false;
  Icon(line, "Icon", icon, {58.0f, 58.0f}, {0.0f, 18.0f});
  auto& amount = Child(line, "Amount");
  Centered(amount, {116.0f, 38.0f}, {0.0f, -34.0f});
  Label(amount, "0", 30.0f, Ink);
  return line;
}

} // namespace

LevelUpPanel& BuildLevelUpPanel(engine::SceneObject& canvas) {
  using namespace widgets;
  auto& content = ModalPanel(canvas, "LevelUpPanel", {460.0f, 640.0f}, {0.0f, -10.0f}, 40.0f);
  engine::SceneObject& object = *content.Parent();
  auto& panel = object.AddComponent<LevelUpPanel>();

  // A ribbon across the top edge.
  auto& ribbon = Child(content, "Ribbon");
  // The ribbon's centre lies on the card's top edge, so 40 of its 80 units stand above the card.
  Rect(ribbon, {0.5f, 1.0f}, {0.5f, 0.5f}, {400.0f, 80.0f}, {0.0f, 0.0f});
  Fill(ribbon, RewardGold, 40.0f);
  Icon(ribbon, "LeftIcon", "LevelUp", {50.0f, 50.0f}, {-160.0f, 0.0f});
  Icon(ribbon, "RightIcon", "LevelUp", {50.0f, 50.0f}, {160.0f, 0.0f});
  auto& heading = Child(ribbon, "Title");
  Centered(heading, {260.0f, 70.0f});
  Label(heading, "LEVEL UP!", 44.0f);

  auto& frame = Child(content, "ProfileFrame");
  Centered(frame, {140.0f, 140.0f}, {0.0f, 180.0f});
  Fill(frame, {0.2f, 0.45f, 0.85f, 1.0f}, 70.0f).RaycastTarget = false;
  panel.LUP_Panel_ProfileImage = engine::RefOf(&Icon(frame, "LUP_Panel_ProfileImage", "Farmer", {108.0f, 108.0f}));

  auto& level = Child(content, "LUP_Panel_LevelText");
  Centered(level, {300.0f, 56.0f}, {0.0f, 76.0f});
  panel.LUP_Panel_LevelText = engine::RefOf(&Label(level, "Level 1", 44.0f, Ink));

  auto& track = Child(content, "SliderTrack");
  // Runs from -150 to 170; the star, centred at -160 and 54 wide, overlaps its left end.
  Centered(track, {320.0f, 30.0f}, {10.0f, 20.0f});
  Fill(track, Track, 15.0f).RaycastTarget = false;
  panel.LUP_Panel_Slider = engine::RefOf(&BarFill(Child(track, "LUP_Panel_Slider"), RewardGold, 15.0f));
  Icon(content, "SliderStar", "Star", {54.0f, 54.0f}, {-160.0f, 20.0f});

  auto& rewards = Child(content, "LUP_Panel_RewardsText");
  Centered(rewards, {300.0f, 40.0f}, {0.0f, -34.0f});
  Label(rewards, "REWARDS", 30.0f, Brown);
  panel.LUP_Panel_RewardsText = rewards.SelfRef();

  // The lines shown sit centred, whether two or three.
  auto& row = Child(content, "RewardRow");
  Centered(row, {420.0f, 120.0f}, {0.0f, -118.0f});
  // Three tiles take 3 x 120 + 2 x 16 = 392 of the row's 420, and two take 256.
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.Spacing = 16.0f;
  layout.ChildAlignment = engine::LayoutAlignment::MiddleCenter;
  panel.LUP_Panel_Gem = RewardLine(row, "LUP_Panel_Gem", "Gem").SelfRef();
  panel.LUP_Panel_Money = RewardLine(row, "LUP_Panel_Money", "Coin").SelfRef();
  panel.LUP_Panel_Area = RewardLine(row, "LUP_Panel_Area", "Map").SelfRef();

  // Triple rewards for a video: film, then the gems and coins it would pay.
  auto& triple = Child(content, "LUP_Panel_RWBtn");
  Centered(triple, {380.0f, 86.0f}, {0.0f, -230.0f});
  Fill(triple, Green, 43.0f);
  Icon(triple, "Glyph", "Video", {46.0f, 46.0f}, {-146.0f, 0.0f});
  Icon(triple, "GemIcon", "Gem", {36.0f, 36.0f}, {-88.0f, 0.0f});
  auto& gemText = Child(triple, "LUP_Panel_RW_GemText");
  // Both amounts are placed by their left edge, so longer numbers grow to the right, away from
  // their icons.
  Rect(gemText, {0.5f, 0.5f}, {0.0f, 0.5f}, {90.0f, 50.0f}, {-66.0f, 0.0f});
  panel.LUP_Panel_RW_GemText = engine::RefOf(&Label(gemText, "30", 32.0f, White, engine::TextAlign::Left));
  Icon(triple, "CoinIcon", "Coin", {36.0f, 36.0f}, {30.0f, 0.0f});
  auto& moneyText = Child(triple, "LUP_Panel_RW_MoneyText");
  Rect(moneyText, {0.5f, 0.5f}, {0.0f, 0.5f}, {130.0f, 50.0f}, {52.0f, 0.0f});
  panel.LUP_Panel_RW_MoneyText = engine::RefOf(&Label(moneyText, "0", 32.0f, White, engine::TextAlign::Left));
  // The tap only asks for the video; RWComplete runs from the callback handed to the router.
  triple.AddComponent<engine::Button>()
      .onClick
      .Subscribe([&panel] {
        if (auto* router = RWManager::Instance(panel.Services()))
          router->ShowRewardedAd(RWManager::Buttons::LevelUpPanel3xRW,
                                 WhileAlive(panel, [](LevelUpPanel& paid) { paid.RWComplete(); }));
      })
      .Release();
  panel.LUP_Panel_RWBtn = triple.SelfRef();

  // The card ends 320 below its centre and this button starts at 354, which leaves 34 between
  // them.
  auto& decline = Child(content, "LUP_Panel_NoThanksBtn");
  // Below the card, quieter than the offer.
  Centered(decline, {220.0f, 56.0f}, {0.0f, -382.0f});
  CaptionButton(decline, Grey, "NO THANKS", 26.0f, 28.0f).onClick.Subscribe([&panel] { panel.NoThanks(); }).Release();
  panel.LUP_Panel_NoThanksBtn = decline.SelfRef();

  object.SetActive(false);
  return panel;
}

} // namespace game
