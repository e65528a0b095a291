/*
 * Runs the bottom menu: a press on a button swaps the page shown, moves the highlight, or raises
 * the alert of a locked page. Pages, Buttons and ButtonSprites are matched by position, so they
 * must keep the same order. BuildMenuFooter only creates the buttons; StartOnPlayPage then sets
 * the current page and the icons, and SelectPage handles presses from there.
 */
#include "game/presentation/MenuFooter.h"

#include "engine/log/Log.h"
#include "engine/scene/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/HapticFeedback.h"
#include "game/core/WidgetKit.h"
#include "game/presentation/PanelKit.h"
#include "game/presentation/SoundManager.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

void RunOpenEvents(const Page& page) {
  for (const auto& event : page.OnPageOpenEvents)
    if (event) event();
}

std::string IconSprite(const char* name) { return std::string("icon:") + name; }

} // namespace

// Shows no page and runs no open events, so the play page must already be up when this is called.
void MenuFooter::StartOnPlayPage() {
  _currentPageIndex = PlayPageIndex;
  SetButtons(true);
}

// Searches by the page's own index field, whereas SelectPage takes a position in Pages. The
// pointer leads into the vector and is lost if Pages is resized; no match gives null.
Page* MenuFooter::FindPage(int index) {
  for (Page& page : Pages)
    if (page.index == index) return &page;
  return nullptr;
}

engine::SceneObject* MenuFooter::ButtonIcon(int position) {
  if (position < 0 || position >= static_cast<int>(Buttons.size())) return nullptr;
  auto* button = Buttons[static_cast<size_t>(position)].Get();
  return button ? button->Child(1) : nullptr;
}

void MenuFooter::ShowPage(Page& page, bool shown) {
  for (const auto& object : page.PageObjects) Show(object, shown);
}

void MenuFooter::ShowHighlight(int position, bool shown) {
  if (position < 0 || position >= static_cast<int>(Buttons.size())) return;
  if (auto* button = Buttons[static_cast<size_t>(position)].Get())
    if (auto* highlight = button->Child(0)) highlight->SetActive(shown);
}

// The haptic and the sound come before the checks, so a refused press is felt and heard too. A
// locked page shows its alert and leaves the current page as it is.
void MenuFooter::SelectPage(int index) {
  HapticFeedback::RigidImpact(Services().Haptics());
  if (auto* sound = SoundManager::Instance(Services())) sound->PlaySound(SoundEnum::Button);
  if (index < 0 || index >= static_cast<int>(Pages.size())) {
    engine::LogError("SelectPage: no page at position {} (the menu has {})", index, Pages.size());
    return;
  }
  Page& next = Pages[static_cast<size_t>(index)];
  if (!next.isUnlocked(Services())) {
    if (auto* alert = Alert.Get()) alert->Show(next.LockAlertText, glm::vec4(1.0f));
    return;
  }
  if (index == _currentPageIndex) return;
  // The open events run here, with the old page still up, and again after the swap, so a handler
  // must bear two runs per opening. In both runs _currentPageIndex is still the old page.
  RunOpenEvents(next);
  if (_currentPageIndex >= 0 && _currentPageIndex < static_cast<int>(Pages.size()))
    ShowPage(Pages[static_cast<size_t>(_currentPageIndex)], false);
  ShowHighlight(_currentPageIndex, false);
  ShowPage(next, true);
  ShowHighlight(index, true);
  RunOpenEvents(next);
  _currentPageIndex = index;
}

// Brings icons and highlights in line with the locks. Highlights are all cleared first, and the
// current one is lit again only when OnStart is true.
void MenuFooter::SetButtons(bool OnStart) {
  for (size_t i = 0; i < Buttons.size(); ++i) {
    engine::SceneObject* button = Buttons[i].Get();
    if (!button) continue;
    if (auto* highlight = button->Child(0)) highlight->SetActive(false);
    // A button with no page behind it counts as locked. An unlocked one without a sprite of its
    // own also gets the lock picture.
    const bool unlocked = i < Pages.size() && Pages[i].isUnlocked(Services());
    if (engine::SceneObject* iconObject = button->Child(1))
      if (auto* icon = iconObject->GetComponent<engine::Image>())
        icon->Sprite = unlocked && i < ButtonSprites.size() ? ButtonSprites[i] : LockedSprite;
    if (OnStart && static_cast<int>(i) == _currentPageIndex)
      if (auto* highlight = button->Child(0)) highlight->SetActive(true);
  }
}

MenuFooter& BuildMenuFooter(engine::SceneObject& canvas, const std::array<const PageLook*, 5>& looks,
                            std::vector<Page> pages) {
  using namespace widgets;
  auto& object = Child(canvas, "Footer");
  Rect(object, {0.5f, 0.0f}, {0.5f, 0.0f}, {540.0f, MenuFooter::Height}, {0.0f, 0.0f});
  // Stretched across the bottom edge whatever the width.
  auto* rect = object.GetComponent<engine::RectTransform>();
  rect->AnchorMin = {0.0f, 0.0f};
  rect->AnchorMax = {1.0f, 0.0f};
  rect->SizeDelta = {0.0f, MenuFooter::Height};
  Fill(object, MenuBarColour, 0.0f);
  auto& footer = object.AddComponent<MenuFooter>();
  footer.Pages = std::move(pages);
  for (size_t i = 0; i < looks.size(); ++i) {
    auto& button = Child(object, "Page" + std::to_string(i) + "Button");
    auto& buttonRect = button.AddComponent<engine::RectTransform>();
    // Each button takes an equal share of the width through its anchors: with five, button 1 runs
    // from 0.2 to 0.4. The negative size then trims 4 units from each side and 6 from top and
    // bottom.
    buttonRect.AnchorMin = {static_cast<float>(i) / looks.size(), 0.0f};
    buttonRect.AnchorMax = {static_cast<float>(i + 1) / looks.size(), 1.0f};
    buttonRect.SizeDelta = {-8.0f, -12.0f};
    // A clear face: the footer's bar shows through, the button still takes the finger.
    Fill(button, {1.0f, 1.0f, 1.0f, 0.0f}, 22.0f);
    // The order of children matters: the highlight is read as Child(0) and the icon as Child(1),
    // so anything new goes after them.
    auto& highlight = Child(button, "Highlight");
    Stretch(highlight);
    Fill(highlight, {1.0f, 1.0f, 1.0f, 0.18f}, 22.0f).RaycastTarget = false;
    highlight.SetActive(false);
    Icon(button, "Icon", looks[i]->Icon, {58.0f, 58.0f}, {0.0f, 14.0f});
    auto& caption = Child(button, "Label");
    Rect(caption, {0.5f, 0.0f}, {0.5f, 0.0f}, {104.0f, 26.0f}, {0.0f, 6.0f});
    Label(caption, looks[i]->Name, 17.0f);
    // Copied into the handler, so each button keeps its own position after the loop moves on.
    const int index = static_cast<int>(i);
    button.AddComponent<engine::Button>().onClick.Subscribe([&footer, index] { footer.SelectPage(index); }).Release();
    footer.Buttons.push_back(button.SelfRef());
    footer.ButtonSprites.push_back(IconSprite(looks[i]->Icon));
  }
  footer.LockedSprite = IconSprite("Lock");
  return footer;
}

} // namespace game
