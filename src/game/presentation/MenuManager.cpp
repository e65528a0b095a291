#include "game/presentation/MenuManager.h"

#include "engine/core/EngineSettings.h"
#include "engine/haptics/Haptics.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/time/FrameTime.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EX_GameManager.h"
#include "game/core/HapticFeedback.h"
#include "game/presentation/EX_UIManager.h"
#include "game/presentation/SoundManager.h"
#include "game/progression/PlayerController.h"
#include "game/progression/QuestManager.h"
#include "game/services/EventManager.h"

#include <string>

namespace game {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

void SetAlpha(engine::Graphic* graphic, float alpha) {
  if (graphic) graphic->color.a = alpha;
}

} // namespace

bool Page::isUnlocked(const engine::Services& services) const {
  // A page index is a few digits: the text stays in the string's own buffer.
  return _unlocked.Get(services, std::to_string(index)) || UnlockAtStart;
}

void Page::UnlockPage(const engine::Services& services) const { _unlocked.Set(services, index, true); }

void MenuManager::Awake() {
  engine::FrameTime& time = Services().Time();
  time.TargetFrameRate = 60;
  time.TimeScale = 1.0;
  time.FixedDeltaTime = 0.02;

  // With the quests off nothing would ever unlock them: every page but the last opens at once.
  auto* quests = QuestManager::Instance(Services());
  if (quests && !quests->ShowQuests)
    for (size_t i = 0; i < Pages.size() && i < 4; ++i) Pages[i].UnlockAtStart = true;
}

void MenuManager::Start() {
  _currentPageIndex = PlayPageIndex;
  if (auto* gm = EX_GameManager::Instance(Services())) gm->isInBase = true;
  SetFooterButtons(true);
  SetSettingsUI();
  if (auto* quests = QuestManager::Instance(Services()))
    Listen(quests->OnQuestCompleted, [this] { CheckPageUnlock(); });
}

Page* MenuManager::FindPage(int index) {
  for (Page& page : Pages)
    if (page.index == index) return &page;
  return nullptr;
}

void MenuManager::ShowPage(Page& page, bool shown) {
  for (const auto& object : page.PageObjects) Show(object, shown);
}

void MenuManager::ShowHighlight(int position, bool shown) {
  if (position < 0 || position >= static_cast<int>(FooterButtons.size())) return;
  if (auto* button = FooterButtons[static_cast<size_t>(position)].Get())
    if (auto* highlight = button->Child(0)) highlight->SetActive(shown);
}

void MenuManager::RunOpenEvents(const Page& page) {
  for (const auto& event : page.OnPageOpenEvents)
    if (event) event();
}

void MenuManager::SelectPage(int index) {
  HapticFeedback::RigidImpact(Services().Haptics());
  if (auto* sound = SoundManager::Instance(Services())) sound->PlaySound(SoundEnum::Button);
  if (index < 0 || index >= static_cast<int>(Pages.size())) {
    engine::LogError("SelectPage: no page at position {} (the menu has {})", index, Pages.size());
    return;
  }
  Page& next = Pages[static_cast<size_t>(index)];
  if (!next.isUnlocked(Services())) {
    ShowPageAlertText(next.LockAlertText, glm::vec4(1.0f));
    return;
  }
  if (index == _currentPageIndex) return;
  RunOpenEvents(next);
  if (_currentPageIndex >= 0 && _currentPageIndex < static_cast<int>(Pages.size()))
    ShowPage(Pages[static_cast<size_t>(_currentPageIndex)], false);
  ShowHighlight(_currentPageIndex, false);
  ShowPage(next, true);
  ShowHighlight(index, true);
  RunOpenEvents(next);
  _currentPageIndex = index;
}

void MenuManager::ChancePlayPage() {
  if (auto* page = BasePage.Get()) page->SetActive(!page->ActiveSelf());
  if (auto* page = FieldPage.Get()) page->SetActive(!page->ActiveSelf());
}

void MenuManager::OnPlayPageOpen() {
  auto* gm = EX_GameManager::Instance(Services());
  PlayerController* player = gm ? dynamic_cast<PlayerController*>(gm->_PlayerController) : nullptr;
  if (!player) player = Services().Scenes().FindObjectOfType<PlayerController>();
  if (!player) return;
  player->_canMove = true;
  if (auto* stick = player->_joystick.Get()) stick->Object().SetActive(true);
}

void MenuManager::HoldInput() {
  if (_inputHolds++ == 0)
    if (auto* events = EventManager::Instance(Services())) events->EnableEventSystem(false);
}

void MenuManager::ReleaseInput() {
  if (_inputHolds == 0) return;
  if (--_inputHolds == 0)
    if (auto* events = EventManager::Instance(Services())) events->EnableEventSystem(true);
}

void MenuManager::ShowPageAlertText(const std::string& text, glm::vec4 col) {
  engine::SceneObject* box = AlertText.Get();
  if (!box) return;
  engine::SceneObject* textObject = box->Child(0);
  engine::Text* label = textObject ? textObject->GetComponent<engine::Text>() : nullptr;
  engine::Image* image = box->GetComponent<engine::Image>();
  auto& tweens = Services().Tweens();
  // A new alert over a running one takes its place and its hold on the input.
  if (_alertRunning) {
    tweens.Kill(*box);
    if (textObject) tweens.Kill(*textObject);
  } else {
    HoldInput();
    _alertRunning = true;
  }
  if (label) {
    label->text = text;
    label->color = col;
  }
  SetAlpha(image, 0.0f);
  SetAlpha(label, 0.0f);
  box->SetActive(true);
  if (textObject) textObject->SetActive(true);

  auto fade = [&tweens](engine::SceneObject& target, engine::Graphic* graphic, float to) {
    return tweens
        .Value(
            graphic->color.a, to, AlertFadeTime, [graphic](float a) { graphic->color.a = a; }, target)
        .SetUpdate(engine::TimeBase::Real);
  };
  if (image) fade(*box, image, 1.0f);
  if (label) fade(*textObject, label, 1.0f);
  tweens.DelayedCall(
      AlertHoldTime,
      [this, box, textObject, image, label, fade] {
        if (image) fade(*box, image, 0.0f);
        if (label)
          fade(*textObject, label, 0.0f).OnComplete([this] { FinishAlert(); });
        else
          FinishAlert();
      },
      engine::TimeBase::Real, *box);
}

void MenuManager::FinishAlert() {
  _alertRunning = false;
  if (auto* box = AlertText.Get()) {
    box->SetActive(false);
    if (auto* textObject = box->Child(0)) textObject->SetActive(false);
  }
  ReleaseInput();
}

void MenuManager::SetFooterButtons(bool OnStart) {
  for (size_t i = 0; i < FooterButtons.size(); ++i) {
    engine::SceneObject* button = FooterButtons[i].Get();
    if (!button) continue;
    if (auto* highlight = button->Child(0)) highlight->SetActive(false);
    const bool unlocked = i < Pages.size() && Pages[i].isUnlocked(Services());
    if (engine::SceneObject* iconObject = button->Child(1))
      if (auto* icon = iconObject->GetComponent<engine::Image>())
        icon->Sprite = unlocked && i < FooterButtonSprites.size() ? FooterButtonSprites[i] : FooterButtonLockedSprite;
    if (OnStart && static_cast<int>(i) == _currentPageIndex)
      if (auto* highlight = button->Child(0)) highlight->SetActive(true);
  }
}

void MenuManager::CheckPageUnlock() {
  auto* quests = QuestManager::Instance(Services());
  if (!quests || !quests->ShowQuests) return;
  if (quests->CurrentQuestIndex() > 2) UnlockPage(0);
  if (quests->CurrentQuestIndex() > 6) UnlockPage(1);
}

void MenuManager::UnlockPage(int pageIndex) {
  Page* page = FindPage(pageIndex);
  if (!page || page->isUnlocked(Services())) return;
  HoldInput();
  page->UnlockPage(Services());

  auto* ui = EX_UIManager::Instance(Services());
  engine::SceneObject* canvas = ui ? ui->CanvasT.Get() : nullptr;
  if (!canvas || !PageUnlockUI) {
    // A bare scene: the unlock stands, with nothing to show it.
    FinishUnlock(nullptr, pageIndex);
    return;
  }
  engine::SceneObject& banner = canvas->OwnerScene().Instantiate(*PageUnlockUI, canvas);
  if (engine::SceneObject* icon = banner.Child(2))
    if (auto* image = icon->GetComponent<engine::Image>();
        image && pageIndex >= 0 && pageIndex < static_cast<int>(FooterButtonSprites.size()))
      image->Sprite = FooterButtonSprites[static_cast<size_t>(pageIndex)];
  if (engine::SceneObject* text = banner.Child(3))
    if (auto* label = text->GetComponent<engine::Text>()) label->text = page->pageName + " UNLOCKED!";

  auto& tweens = Services().Tweens();
  banner.LocalScale = glm::vec3(0.1f);
  tweens.Scale(banner, 1.0f, BannerGrowTime).SetEase(engine::Ease::OutBack).SetUpdate(engine::TimeBase::Real);
  engine::SceneObject* bannerObject = &banner;
  tweens.DelayedCall(
      BannerHoldTime, [this, bannerObject, pageIndex] { JumpIconToFooter(*bannerObject, pageIndex); },
      engine::TimeBase::Real, banner);
}

void MenuManager::JumpIconToFooter(engine::SceneObject& banner, int pageIndex) {
  engine::SceneObject* icon = banner.Child(2);
  engine::SceneObject* canvas = banner.Parent();
  engine::SceneObject* target = nullptr;
  if (pageIndex >= 0 && pageIndex < static_cast<int>(FooterButtons.size()))
    if (auto* button = FooterButtons[static_cast<size_t>(pageIndex)].Get()) target = button->Child(1);
  auto* iconRect = icon ? icon->GetComponent<engine::RectTransform>() : nullptr;
  auto* canvasRect = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
  auto* targetRect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
  auto& ui = Services().Ui();
  ui.Refresh();
  const auto from = iconRect ? ui.CanvasRectOf(*iconRect) : std::nullopt;
  const auto to = targetRect ? ui.CanvasRectOf(*targetRect) : std::nullopt;
  const auto frame = canvasRect ? ui.CanvasRectOf(*canvasRect) : std::nullopt;
  if (!from || !to || !frame) {
    banner.OwnerScene().Destroy(banner);
    FinishUnlock(nullptr, pageIndex);
    return;
  }

  // Out of the banner onto the canvas, at the same place on the screen.
  icon->SetParent(canvas);
  iconRect->AnchorMin = iconRect->AnchorMax = iconRect->Pivot = glm::vec2(0.5f);
  iconRect->SizeDelta = from->Size();
  const glm::vec2 start = from->Center() - frame->Center();
  const glm::vec2 end = to->Center() - frame->Center();
  iconRect->AnchoredPosition = start;
  icon->LocalScale = glm::vec3(1.0f);
  banner.OwnerScene().Destroy(banner);

  auto& tweens = Services().Tweens();
  tweens
      .Value(
          0.0f, 1.0f, IconJumpTime,
          [iconRect, start, end](float t) {
            const float hop = 4.0f * IconJumpHeight * t * (1.0f - t);
            iconRect->AnchoredPosition = start + (end - start) * t + glm::vec2(0.0f, hop);
          },
          *icon)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(engine::TimeBase::Real)
      .OnComplete([this, icon, pageIndex] { FinishUnlock(icon, pageIndex); });
  tweens.Scale(*icon, 0.1f, IconJumpTime - IconShrinkDelay).SetDelay(IconShrinkDelay).SetUpdate(engine::TimeBase::Real);
}

void MenuManager::FinishUnlock(engine::SceneObject* icon, int) {
  if (icon) icon->OwnerScene().Destroy(*icon);
  SetFooterButtons(true);
  ReleaseInput();
}

void MenuManager::ShowSettingsPanel() {
  if (auto* panel = Settings.Get()) panel->Show();
}

void MenuManager::HideSettingsPanel() {
  if (auto* panel = Settings.Get()) panel->Hide();
}

void MenuManager::SetSettingsUI() {
  if (auto* panel = Settings.Get()) panel->Refresh();
}

void MenuManager::SetHapticSettings() {
  if (auto* panel = Settings.Get()) panel->ToggleVibration();
}

void MenuManager::SetSoundSettings() {
  if (auto* panel = Settings.Get()) panel->ToggleSound();
}

void MenuManager::SetMusicSettings() {
  if (auto* panel = Settings.Get()) panel->ToggleMusic();
}

void MenuManager::ShowRenamePanel() {
  if (auto* panel = Rename.Get()) panel->Show();
  HideSettingsPanel();
}

void MenuManager::SetRenameButton() {
  if (auto* panel = Rename.Get()) panel->SetRenameButton();
}

void MenuManager::RenameFarm() {
  if (auto* panel = Rename.Get()) panel->RenameFarm();
}

void MenuManager::HideRenamePanel() {
  if (auto* panel = Rename.Get()) panel->Hide();
}

void MenuManager::OpenPanel(engine::SceneObject& _Panel, std::function<void()> _Action) {
  PopPanel::Open(_Panel, std::move(_Action));
}

void MenuManager::HidePanel(engine::SceneObject& _Panel, std::function<void()> _Action) {
  PopPanel::Hide(_Panel, std::move(_Action));
}

} // namespace game
