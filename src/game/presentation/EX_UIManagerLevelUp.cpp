// The UI manager's rewards and notices: experience stars, the level-up panel, the message banner,
// and the skip and investor pop-ups.
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/time/CoroutineRunner.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EX_GameManager.h"
#include "game/core/Resource.h"
#include "game/core/Utilities.h"
#include "game/economy/ResourceManager.h"
#include "game/presentation/EX_UIManager.h"
#include "game/presentation/MenuManager.h"
#include "game/presentation/SoundManager.h"
#include "game/progression/PlayerController.h"
#include "game/services/EventManager.h"
#include "game/services/RWManager.h"

#include <fmt/format.h>

#include <cassert>

namespace game {

namespace {

// Widgets are held by Ref and may be unset or gone, so a missing one is skipped and callers need
// no test of their own.
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

// Switches the whole event system, not one button, so each call with false needs a later call with
// true or the player can tap nothing.
void SetInput(const engine::Services& services, bool enabled) {
  if (auto* events = EventManager::Instance(services)) events->EnableEventSystem(enabled);
}

void PlayButtonSound(const engine::Services& services) {
  if (auto* sound = SoundManager::Instance(services)) sound->PlaySound(SoundEnum::Button);
}

// A reward line: hidden and shrunk at the start, then popped to full size with its amount.
void HideLine(const engine::Ref<engine::SceneObject>& line) {
  if (auto* o = line.Get()) {
    o->SetActive(false);
    o->LocalScale = glm::vec3(0.01f);
  }
}

// A null amount leaves the line's text as it is, which suits a heading. Otherwise the first Text
// found beneath the line gets a copy of the string, so the caller's local may go out of scope
// afterwards.
void PopLine(engine::TweenManager& tweens, const engine::Ref<engine::SceneObject>& line, const std::string* amount) {
  auto* o = line.Get();
  if (!o) return;
  tweens.Scale(*o, 1.0f, 0.125).SetEase(engine::Ease::OutBack);
  o->SetActive(true);
  if (amount)
    if (auto* text = o->GetComponentInChildren<engine::Text>()) text->text = *amount;
}

} // namespace

// Sets a plain flag and keeps no count of holders: the last call wins, so one panel's closing
// frees the player even if another had stopped them. Without a game manager or a player controller
// nothing happens.
void EX_UIManager::FreePlayer(bool canMove) {
  auto* gm = EX_GameManager::Instance(Services());
  if (gm && gm->_PlayerController) gm->_PlayerController->_canMove = canMove;
}

// The point is not added here but in StarArrived, when the star's last tween completes. Only when
// there is no canvas or star template is it added at once.
void EX_UIManager::SpawnLevelStar(glm::vec3 clickPos) {
  engine::SceneObject* canvas = CanvasT.Get();
  if (!canvas || !StarPrefab) {
    // Without a star to fly, the point still counts.
    if (auto* gm = EX_GameManager::Instance(Services())) gm->AddPlayerXP(1);
    SetLevelBar();
    return;
  }
  engine::SceneObject& star = Object().OwnerScene().Instantiate(*StarPrefab, canvas);
  auto* rect = star.GetComponent<engine::RectTransform>();
  assert(rect && "the star template carries a RectTransform");
  rect->AnchoredPosition = glm::vec2(clickPos);
  star.LocalScale = glm::vec3(0.1f);

  // Draws points in the square from -1 to 1 and rejects those outside the unit circle. Normalizing
  // a raw square sample would favour the diagonals; this way all directions are equally likely.
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  glm::vec2 point;
  do point = {unit(_starDirections), unit(_starDirections)};
  while (glm::dot(point, point) > 1.0f);
  const float length = glm::length(point);
  // A sample almost at the centre has no usable direction and dividing by its length could blow
  // up, so such a star stays where it was spawned.
  const glm::vec2 direction = length > 0.00001f ? point / length : glm::vec2(0.0f);

  auto& tweens = Services().Tweens();
  // The tween callbacks run on later frames, so they hold a Ref and test it rather than keep a raw
  // pointer to a star that may have been destroyed.
  engine::Ref<engine::RectTransform> place = engine::RefOf(rect);
  tweens
      .To<glm::vec2>([place] { return place ? glm::vec2(place->AnchoredPosition) : glm::vec2(0.0f); },
                     [place](glm::vec2 p) {
                       if (place) place->AnchoredPosition = p;
                     },
                     glm::vec2(clickPos) + StarFlight * direction, 0.25, *rect)
      .SetEase(engine::Ease::OutBack);
  tweens.Scale(star, 1.0f, 0.25).SetEase(engine::Ease::OutBack);
  engine::Ref<engine::SceneObject> flying = star.SelfRef();
  engine::Ref<EX_UIManager> self = engine::RefOf(this);
  // The delay is StarLife less the 0.25 s of shrinking, so the shrink ends, and the point is paid,
  // StarLife seconds after the spawn. Both the manager and the star must still exist then.
  tweens.Scale(star, 0.01f, 0.25).SetDelay(StarLife - 0.25).OnComplete([self, flying] {
    if (auto* ui = self.Get(); ui && flying) ui->StarArrived(*flying.Get());
  });
  ++_starsInFlight;
}

// The experience is added before SetLevelBar so that the bar is redrawn with the new point. The
// star is destroyed last, as the reference is needed until then.
void EX_UIManager::StarArrived(engine::SceneObject& star) {
  --_starsInFlight;
  if (auto* gm = EX_GameManager::Instance(Services())) gm->AddPlayerXP(1);
  SetLevelBar();
  star.OwnerScene().Destroy(star);
}

// Returns the first area that this exact level opens, passing over those already unlocked and
// those without MoveCam. 0 means no area, and LevelUpSequence then leaves out the area line, so a
// lock with AreaIndex 0 would read as none.
int EX_UIManager::OpenedArea(std::span<const AreaLock> locks, int level) {
  for (const AreaLock& lock : locks)
    if (lock.ReqLevel == level && !lock.isUnlocked && lock.MoveCam) return lock.AreaIndex;
  return 0;
}

// Levels count from 1 in this lookup: with rewards {100, 200, 300}, level 1 pays 100 and level 3
// pays 300. Level 5 is past the end and pays the last entry, 300, while level 0 or an empty list
// pays 0. Both fallbacks log a warning.
float EX_UIManager::LevelMoneyReward(std::span<const int> rewards, int level) {
  const int index = level - 1;
  if (index >= 0 && index < static_cast<int>(rewards.size()))
    return static_cast<float>(rewards[static_cast<size_t>(index)]);
  // Must come before the use of rewards.back() below, which is undefined on an empty list.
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

// The level is read now and stored with the debt, because PlayerLevel may have risen again by the
// time an owed panel opens.
void EX_UIManager::ShowLevelUpPanel() {
  auto* gm = EX_GameManager::Instance(Services());
  const int level = gm ? gm->PlayerLevel() : 0;
  // Each level pays through its own panel: a second level-up waits for the first to close.
  if (_levelUpOpen) {
    _levelUpsOwed.push_back(level);
    return;
  }
  StartLevelUpPanel(level);
}

// Holds the player and all input before the sequence starts; LevelUpSequence gives input back once
// the rewards are on show, and CloseLevelUpPanel frees the player.
void EX_UIManager::StartLevelUpPanel(int level) {
  _levelUpOpen = true;
  FreePlayer(false);
  SetInput(Services(), false);
  engine::CoroutineRunner& coroutines = Services().Coroutines();
  // A sequence still running would write to the same widgets and to LevelUpStep, so it is stopped
  // before its handle is overwritten.
  coroutines.Stop(_levelUpSequence);
  _levelUpSequence = coroutines.Start(LevelUpSequence(level), engine::RefOf<engine::Component>(this));
}

engine::Task EX_UIManager::LevelUpSequence(int level) {
  auto& tweens = Services().Tweens();
  LevelUpStep = 0;
  // The panel is reused for every level, so the buttons, reward lines and slider are reset before
  // it opens; otherwise the previous level's rewards would show at once.
  Show(LUP_Panel_RWBtn, false);
  Show(LUP_Panel_NoThanksBtn, false);
  for (const auto* line : {&LUP_Panel_Gem, &LUP_Panel_Money, &LUP_Panel_Area, &LUP_Panel_RewardsText}) HideLine(*line);
  if (auto* slider = LUP_Panel_Slider.Get()) slider->FillAmount = 0.0f;
  // PlayerLevel counts from 0: the level just left shows as `level`.
  if (auto* t = LUP_Panel_LevelText.Get()) t->text = "Level " + std::to_string(level);
  if (auto* panel = PlayerLevelUpPanel.Get()) MenuManager::OpenPanel(*panel);

  co_await engine::Seconds{0.2};
  LevelUpStep = 1;
  if (auto* slider = LUP_Panel_Slider.Get()) {
    engine::Ref<engine::Image> fill = engine::RefOf(slider);
    tweens.To<float>([fill] { return fill ? fill->FillAmount : 1.0f; },
                     [fill](float amount) {
                       if (fill) fill->FillAmount = amount;
                     },
                     1.0f, 0.5, *slider);
  }

  co_await engine::Seconds{0.5};
  LevelUpStep = 2;
  if (auto* t = LUP_Panel_LevelText.Get()) {
    t->text = "Level " + std::to_string(level + 1);
    // Relative and played there and back: from scale 1 the text grows to 1.05 and returns to 1.
    // Two loops of 0.125 s fill the 0.25 s wait that follows.
    tweens.Scale(t->Object(), glm::vec3(0.05f), 0.125).SetRelative().SetLoops(2, engine::LoopType::Yoyo);
  }

  co_await engine::Seconds{0.25};
  LevelUpStep = 3;
  auto* gm = EX_GameManager::Instance(Services());
  // The amounts are kept in members because CloseLevelUpPanel pays from them after this coroutine
  // has been stopped or has finished.
  LevelUpGemAmount = LevelUpGems;
  LevelUpMoneyAmount = gm ? LevelMoneyReward(gm->Experience.LevelMoneyRewards, level) : 0.0f;
  LevelUpArea = OpenedArea(MapLocks, level);
  PopLine(tweens, LUP_Panel_RewardsText, nullptr);

  co_await engine::Seconds{0.05};
  LevelUpStep = 4;
  const std::string gems = fmt::format("{}", LevelUpGemAmount);
  PopLine(tweens, LUP_Panel_Gem, &gems);

  co_await engine::Seconds{0.05};
  LevelUpStep = 5;
  const std::string coins = Utilities::ConvertToText(LevelUpMoneyAmount, false);
  PopLine(tweens, LUP_Panel_Money, &coins);
  // Input returns with the last reward line: the coins if no area opens, otherwise the area line
  // one step later. A new branch here must also end by switching input on.
  if (LevelUpArea == 0) {
    SetInput(Services(), true);
  } else {
    co_await engine::Seconds{0.05};
    LevelUpStep = 6;
    const std::string area = "AREA " + std::to_string(LevelUpArea);
    PopLine(tweens, LUP_Panel_Area, &area);
    SetInput(Services(), true);
  }

  co_await engine::Seconds{0.1};
  LevelUpStep = 7;
  // The 3 here must match the factor in LevelUpPanelRWComplete, or the button would promise
  // something other than what is paid. A coin reward of 200 is shown, and paid, as 600.
  if (auto* t = LUP_Panel_RW_GemText.Get()) t->text = Utilities::ConvertToText(LevelUpGemAmount * 3.0f, false);
  if (auto* t = LUP_Panel_RW_MoneyText.Get()) t->text = Utilities::ConvertToText(LevelUpMoneyAmount * 3.0f, false);
  Show(LUP_Panel_RWBtn, true);

  co_await engine::Seconds{1.0};
  LevelUpStep = 8;
  Show(LUP_Panel_NoThanksBtn, true);
}

void EX_UIManager::LevelUpPanelNoThanks() { CloseLevelUpPanel(1.0f); }

void EX_UIManager::LevelUpPanelRWComplete() { CloseLevelUpPanel(3.0f); }

// Both buttons end here and differ only in the factor: 1 pays the amounts shown, 3 pays them
// threefold.
void EX_UIManager::CloseLevelUpPanel(float factor) {
  // The buttons still take taps while the panel pops out: only the first one pays.
  if (!_levelUpOpen) {
    engine::LogInfo("level-up panel: already paid; the tap pays nothing");
    return;
  }
  // Lowered before anything is paid, so a second tap, or a call made from within the payment, ends
  // at the test above.
  _levelUpOpen = false;
  // The video can pay before the last step: the rest of the sequence has nothing to show.
  Services().Coroutines().Stop(_levelUpSequence);
  if (LevelUpStep < 5) SetInput(Services(), true);
  // -1 marks that no sequence is under way; a new one starts again from 0.
  LevelUpStep = -1;
  if (auto* wallet = ResourceManager::Instance(Services())) {
    wallet->AddResource("Gem", LevelUpGemAmount * factor, false);
    wallet->AddResource("Coin", LevelUpMoneyAmount * factor, false);
  }
  engine::Ref<EX_UIManager> self = engine::RefOf(this);
  // Opens the oldest owed level first and takes it off the list before starting it. It may run
  // after the panel has popped out, so it checks again that the manager exists and that no other
  // panel has opened meanwhile.
  auto next = [self] {
    auto* ui = self.Get();
    if (!ui || ui->_levelUpOpen || ui->_levelUpsOwed.empty()) return;
    const int level = ui->_levelUpsOwed.front();
    ui->_levelUpsOwed.erase(ui->_levelUpsOwed.begin());
    ui->StartLevelUpPanel(level);
  };
  // A missing or inactive panel has nothing to pop out, so the next owed level is started directly
  // instead of being handed to HidePanel.
  if (auto* panel = PlayerLevelUpPanel.Get(); panel && panel->ActiveSelf())
    MenuManager::HidePanel(*panel, next);
  else
    next();
  FreePlayer(true);
  auto* gm = EX_GameManager::Instance(Services());
  // Comes after the payment, so listeners that read the wallet find the reward already in it.
  if (gm && gm->OnLevelUpPanelClosed.ListenerCount() > 0) gm->OnLevelUpPanelClosed.Invoke();
}

// The banner hides and onComplete runs MessageSeconds of real time later, whatever the game's time
// scale. The callback runs even if the panel is missing, so callers may rely on it for their next
// step.
void EX_UIManager::ShowMessagePanel(std::string_view text, glm::vec4 textColor, std::function<void()> onComplete) {
  auto& tweens = Services().Tweens();
  auto* panel = MessageTextPanel.Get();
  if (auto* content = panel ? panel->Child(0) : nullptr) {
    // Ends a pop-in left over from an earlier message, which would otherwise fight the new one
    // over the scale. The content then starts flat, at height 0, and unfolds to full size.
    tweens.Kill(*content);
    content->LocalScale = glm::vec3(1.0f, 0.0f, 1.0f);
    tweens.Scale(*content, glm::vec3(1.0f), 0.25).SetEase(engine::Ease::OutBack);
  }
  if (auto* t = MessageText.Get()) {
    t->text = std::string(text);
    t->color = textColor;
  }
  if (panel) panel->SetActive(true);
  // Bound to the manager, so a hide still owed dies with the scene.
  tweens.DelayedCall(
      MessageSeconds,
      [shown = MessageTextPanel, done = std::move(onComplete)] {
        if (auto* p = shown.Get()) p->SetActive(false);
        if (done) done();
      },
      engine::TimeBase::Real, *this);
}

void EX_UIManager::ShowSkipPopup() {
  FreePlayer(false);
  if (auto* popup = SkipPopup.Get()) MenuManager::OpenPanel(*popup);
  PlayButtonSound(Services());
}

// Fills in the widgets and stores the requester and its callback before opening, so the pop-up
// never appears with the last request's texts. With a null icon the image keeps its former sprite
// and colour.
void EX_UIManager::ShowSkipPopup(engine::SceneObject& requester, std::string_view title, std::string_view count,
                                 const Resource* icon, std::function<void()> onVideoWatched) {
  if (auto* text = SkipPopupText.Get()) text->text = std::string(title);
  if (auto* text = SkipPopupCountText.Get()) text->text = std::string(count);
  if (auto* image = SkipPopupIcon.Get(); image && icon) {
    image->Sprite = icon->IconSprite;
    image->color = icon->IconColor;
  }
  _skipRequester = requester.SelfRef();
  _skipWatched = std::move(onVideoWatched);
  ShowSkipPopup();
}

// Does not close the pop-up or run the callback itself; both are left to what follows the video.
// Without a video router the tap does nothing.
void EX_UIManager::SkipPopupRW() {
  if (auto* router = RWManager::Instance(Services()))
    router->ShowRewardedAd(RWManager::Buttons::MachineSkipRW, _skipWatched);
}

// Forgets the requester and its callback even when the pop-up is already down, so SkipRequester no
// longer names an object whose request is over.
void EX_UIManager::HideSkipPopup() {
  _skipRequester = nullptr;
  _skipWatched = nullptr;
  if (auto* popup = SkipPopup.Get(); popup && popup->ActiveSelf()) MenuManager::HidePanel(*popup);
  FreePlayer(true);
}

// At level 3 the offer is (300 + 100) * 1.5 = 600, giving "GET 600 CASH!".
std::string EX_UIManager::InvestorOfferText(int playerLevel) {
  // Float arithmetic, written in the shortest form: 150 at level 0.
  const float cash = (static_cast<float>(playerLevel) * 100.0f + 100.0f) * 1.5f;
  return fmt::format("GET {} CASH!", cash);
}

// Without a game manager the text falls back to the offer for level 0. The text is written before
// the panel opens, as the level may have changed since the last time.
void EX_UIManager::ShowInvestorPopup() {
  auto* gm = EX_GameManager::Instance(Services());
  if (auto* text = InvestorPopupText.Get()) text->text = InvestorOfferText(gm ? gm->PlayerLevel() : 0);
  if (auto* popup = InvestorPopup.Get()) MenuManager::OpenPanel(*popup);
  FreePlayer(false);
  PlayButtonSound(Services());
}

// Frees the player even if the pop-up was not up, so calling it twice does no harm to the panel,
// which is popped out only while active.
void EX_UIManager::HideInvestorPopup() {
  if (auto* popup = InvestorPopup.Get(); popup && popup->ActiveSelf()) MenuManager::HidePanel(*popup);
  FreePlayer(true);
}

} // namespace game
