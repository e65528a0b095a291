#include "game/presentation/MenuScreens.h"

#include "engine/ui/LayoutGroup.h"
#include "game/core/EX_GameManager.h"
#include "game/core/WidgetKit.h"
#include "game/economy/IncrementalPage.h"
#include "game/presentation/EX_UIManager.h"
#include "game/presentation/MenuManager.h"
#include "game/presentation/PanelKit.h"
#include "game/presentation/RenamePanel.h"
#include "game/presentation/SettingsPanel.h"

#include <array>
#include <string>

namespace game {

namespace {

using engine::SceneObject;
using namespace widgets;

const glm::vec4 Bar{0.13f, 0.16f, 0.22f, 1.0f};
const glm::vec4 PageBackdrop{0.55f, 0.78f, 0.45f, 1.0f};

struct PageLook {
  const char* Object; // the page's root under the canvas
  const char* Name;   // the banner's and the footer's caption
  const char* Icon;   // icons.json name
  const char* Alert;  // shown when its locked button is pressed
  const char* Note;   // what the page will hold, while it holds nothing yet
};

// In footer order. The play page is the base itself.
constexpr std::array<PageLook, 5> Looks{{
    {"ShopPage", "SHOP", "Shop", "FINISH 3 QUESTS TO OPEN THE SHOP", "Gem gifts and coin packs\nare on their way."},
    {"UpgradesPage", "UPGRADES", "Upgrades", "FINISH 7 QUESTS TO OPEN UPGRADES", nullptr},
    {"PlayPage", "FARM", "Home", "", nullptr},
    {"GaragePage", "GARAGE", "Garage", "THE GARAGE IS CLOSED", "New harvesters and wagons\nare on their way."},
    {"MapPage", "MAP", "Map", "THE MAP IS CLOSED", "New lands to farm\nare on their way."},
}};

std::string IconSprite(const char* name) { return std::string("icon:") + name; }

// A page under the pages' header: full screen behind the footer, its title and its icon.
SceneObject& BuildPageFrame(SceneObject& canvas, const PageLook& look) {
  auto& page = Child(canvas, look.Object);
  Stretch(page);
  Fill(page, PageBackdrop);
  auto& header = Child(page, "Header");
  Rect(header, {0.5f, 1.0f}, {0.5f, 1.0f}, {500.0f, 84.0f}, {0.0f, -96.0f});
  Fill(header, Bar, 26.0f);
  Icon(header, "Icon", look.Icon, {56.0f, 56.0f}, {-150.0f, 0.0f});
  auto& title = Child(header, "Title");
  Centered(title, {300.0f, 60.0f}, {30.0f, 0.0f});
  Label(title, look.Name, 40.0f, Gold);
  return page;
}

// A page whose goods come later says so, and sells nothing meanwhile.
void BuildComingSoon(SceneObject& page, const PageLook& look) {
  auto& card = Child(page, "ComingSoon");
  Centered(card, {440.0f, 360.0f}, {0.0f, 20.0f});
  Fill(card, Cream, 32.0f);
  Icon(card, "Icon", look.Icon, {140.0f, 140.0f}, {0.0f, 80.0f});
  auto& title = Child(card, "Title");
  Centered(title, {400.0f, 50.0f}, {0.0f, -30.0f});
  Label(title, "COMING SOON", 38.0f, Ink);
  auto& note = Child(card, "Note");
  Centered(note, {400.0f, 80.0f}, {0.0f, -110.0f});
  Label(note, look.Note, 24.0f, Ink);
}

void BuildUpgradesRows(SceneObject& page) {
  auto& rows = Child(page, "Rows");
  Rect(rows, {0.5f, 1.0f}, {0.5f, 1.0f}, {500.0f, 640.0f}, {0.0f, -196.0f});
  auto& layout = rows.AddComponent<engine::VerticalLayoutGroup>();
  layout.Spacing = 12.0f;
  layout.ChildAlignment = engine::LayoutAlignment::UpperCenter;
}

void BuildFooter(SceneObject& canvas, EX_UIManager& ui, MenuManager& menu) {
  auto& footer = Child(canvas, "Footer");
  Rect(footer, {0.5f, 0.0f}, {0.5f, 0.0f}, {540.0f, MenuManager::FooterHeight}, {0.0f, 0.0f});
  // Stretched across the bottom edge whatever the width.
  auto* rect = footer.GetComponent<engine::RectTransform>();
  rect->AnchorMin = {0.0f, 0.0f};
  rect->AnchorMax = {1.0f, 0.0f};
  rect->SizeDelta = {0.0f, MenuManager::FooterHeight};
  Fill(footer, Bar, 0.0f);
  for (size_t i = 0; i < Looks.size(); ++i) {
    auto& button = Child(footer, "Page" + std::to_string(i) + "Button");
    auto& buttonRect = button.AddComponent<engine::RectTransform>();
    buttonRect.AnchorMin = {static_cast<float>(i) / Looks.size(), 0.0f};
    buttonRect.AnchorMax = {static_cast<float>(i + 1) / Looks.size(), 1.0f};
    buttonRect.SizeDelta = {-8.0f, -12.0f};
    // A clear face: the footer's bar shows through, the button still takes the finger.
    Fill(button, {1.0f, 1.0f, 1.0f, 0.0f}, 22.0f);
    auto& highlight = Child(button, "Highlight");
    Stretch(highlight);
    Fill(highlight, {1.0f, 1.0f, 1.0f, 0.18f}, 22.0f).RaycastTarget = false;
    highlight.SetActive(false);
    Icon(button, "Icon", Looks[i].Icon, {58.0f, 58.0f}, {0.0f, 14.0f});
    auto& caption = Child(button, "Label");
    Rect(caption, {0.5f, 0.0f}, {0.5f, 0.0f}, {104.0f, 26.0f}, {0.0f, 6.0f});
    Label(caption, Looks[i].Name, 17.0f);
    const int index = static_cast<int>(i);
    button.AddComponent<engine::Button>().onClick.Subscribe([&menu, index] { menu.SelectPage(index); }).Release();
    menu.FooterButtons.push_back(button.SelfRef());
    menu.FooterButtonSprites.push_back(IconSprite(Looks[i].Icon));
  }
  menu.FooterButtonLockedSprite = IconSprite("Lock");
  menu.Footer = footer.SelfRef();
  ui.Footer = footer.SelfRef();
}

void BuildAlert(SceneObject& canvas, MenuManager& menu) {
  auto& box = Child(canvas, "AlertText");
  Centered(box, {480.0f, 84.0f}, {0.0f, 120.0f});
  Fill(box, {0.1f, 0.1f, 0.12f, 0.9f}, 42.0f).RaycastTarget = false;
  auto& text = Child(box, "Text");
  Stretch(text);
  Label(text, "", 26.0f);
  text.SetActive(false);
  box.SetActive(false);
  menu.AlertText = box.SelfRef();
}

const engine::Template& PageUnlockBanner() {
  static const engine::Template banner{"PageUnlockUI", [](SceneObject& root) {
                                         Centered(root, {460.0f, 250.0f}, {0.0f, 80.0f});
                                         auto& glow = Child(root, "Glow");
                                         Stretch(glow);
                                         Fill(glow, Gold, 40.0f).RaycastTarget = false;
                                         auto& card = Child(root, "Card");
                                         Centered(card, {444.0f, 234.0f});
                                         Fill(card, Cream, 34.0f).RaycastTarget = false;
                                         Icon(root, "Icon", "Unlock", {120.0f, 120.0f}, {0.0f, 40.0f});
                                         auto& text = Child(root, "Text");
                                         Centered(text, {420.0f, 56.0f}, {0.0f, -72.0f});
                                         Label(text, "", 36.0f, Ink);
                                       }};
  return banner;
}

} // namespace

void BuildMenuPages(SceneObject& canvas, SceneObject& basePage, SceneObject& joystick, MenuManager& menu) {
  for (size_t i = 0; i < Looks.size(); ++i) {
    const PageLook& look = Looks[i];
    Page page;
    page.index = static_cast<int>(i);
    page.pageName = look.Name;
    page.LockAlertText = look.Alert;
    if (static_cast<int>(i) == MenuManager::PlayPageIndex) {
      page.UnlockAtStart = true;
      page.PageObjects = {basePage.SelfRef(), joystick.SelfRef()};
      page.OnPageOpenEvents.push_back([&menu] { menu.OnPlayPageOpen(); });
    } else {
      SceneObject& frame = BuildPageFrame(canvas, look);
      if (look.Note)
        BuildComingSoon(frame, look);
      else
        BuildUpgradesRows(frame);
      frame.SetActive(false);
      page.PageObjects = {frame.SelfRef()};
      // The garage and the map are open from the start; the quests open the shop and the upgrades.
      page.UnlockAtStart = i >= 3;
      if (i == 1)
        page.OnPageOpenEvents.push_back([&menu] {
          if (auto* upgrades = IncrementalPage::Instance(menu.Services())) upgrades->OnPageOpen();
        });
    }
    menu.Pages.push_back(std::move(page));
  }
}

void BuildMenuPanels(SceneObject& canvas, EX_UIManager& ui, MenuManager& menu) {
  SceneObject& settings = BuildSettingsButton(canvas, menu);
  ui._settingsBtns.push_back(settings.SelfRef());
  if (menu.Pages.size() > static_cast<size_t>(MenuManager::PlayPageIndex))
    menu.Pages[MenuManager::PlayPageIndex].PageObjects.push_back(settings.SelfRef());
  BuildFooter(canvas, ui, menu);
  menu.Settings = engine::RefOf(&BuildSettingsPanel(canvas, menu));
  menu.Rename = engine::RefOf(&BuildRenamePanel(canvas));
  BuildAlert(canvas, menu);
  menu.PageUnlockUI = &PageUnlockBanner();
}

} // namespace game
