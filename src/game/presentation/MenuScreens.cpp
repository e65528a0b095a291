#include "game/presentation/MenuScreens.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "game/core/EX_GameManager.h"
#include "game/core/WidgetKit.h"
#include "game/economy/IncrementalPage.h"
#include "game/presentation/EX_UIManager.h"
#include "game/presentation/MenuManager.h"

#include <array>
#include <string>

namespace game {

namespace {

using engine::SceneObject;
using namespace widgets;

const glm::vec4 Bar{0.13f, 0.16f, 0.22f, 1.0f};
const glm::vec4 PageBackdrop{0.55f, 0.78f, 0.45f, 1.0f};

constexpr float FooterHeight = 116.0f;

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

engine::Image& Icon(SceneObject& parent, std::string name, const char* icon, glm::vec2 size, glm::vec2 position) {
  auto& object = Child(parent, std::move(name));
  Centered(object, size, position);
  auto& image = Fill(object, White, 0.0f, IconSprite(icon));
  image.RaycastTarget = false;
  return image;
}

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
  Rect(footer, {0.5f, 0.0f}, {0.5f, 0.0f}, {540.0f, FooterHeight}, {0.0f, 0.0f});
  // Stretched across the bottom edge whatever the width.
  auto* rect = footer.GetComponent<engine::RectTransform>();
  rect->AnchorMin = {0.0f, 0.0f};
  rect->AnchorMax = {1.0f, 0.0f};
  rect->SizeDelta = {0.0f, FooterHeight};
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

// One switch row: the row is the button, the slider inside shows the state (0 or 1).
engine::Slider& BuildSwitch(SceneObject& content, const char* name, const char* icon, const char* caption, float y,
                            std::function<void()> toggle) {
  auto& row = Child(content, name);
  Centered(row, {380.0f, 76.0f}, {0.0f, y});
  Fill(row, {1.0f, 1.0f, 1.0f, 0.75f}, 24.0f);
  Icon(row, "Icon", icon, {48.0f, 48.0f}, {-152.0f, 0.0f});
  auto& label = Child(row, "Label");
  Rect(label, {0.0f, 0.5f}, {0.0f, 0.5f}, {180.0f, 40.0f}, {70.0f, 0.0f});
  Label(label, caption, 26.0f, Ink, engine::TextAlign::Left);
  row.AddComponent<engine::Button>().onClick.Subscribe(std::move(toggle)).Release();

  auto& track = Child(row, "Switch");
  Rect(track, {1.0f, 0.5f}, {1.0f, 0.5f}, {96.0f, 44.0f}, {-16.0f, 0.0f});
  // The menu tints the track by the value.
  Fill(track, Green, 22.0f).RaycastTarget = false;
  auto& slider = track.AddComponent<engine::Slider>();
  // A display: the row takes the finger, and the value only ever reads 0 or 1.
  slider.Interactable = false;
  // The knob travels inside the track, its centre from end to end of this inset area.
  auto& travel = Child(track, "HandleArea");
  auto& travelRect = travel.AddComponent<engine::RectTransform>();
  travelRect.Stretch();
  travelRect.SizeDelta = {-48.0f, 0.0f};
  auto& knob = Child(travel, "Handle");
  auto& knobRect = Rect(knob, {0.0f, 0.5f}, {0.5f, 0.5f}, {38.0f, 38.0f}, {0.0f, 0.0f});
  Fill(knob, White, 19.0f).RaycastTarget = false;
  slider.HandleRect = engine::RefOf(&knobRect);
  return slider;
}

SceneObject& BuildSettingsButton(SceneObject& canvas, MenuManager& menu) {
  auto& button = Child(canvas, "SettingsButton");
  Rect(button, {1.0f, 0.0f}, {1.0f, 0.0f}, {72.0f, 72.0f}, {-16.0f, FooterHeight + 24.0f});
  Fill(button, Bar, 36.0f);
  Icon(button, "Glyph", "Settings", {44.0f, 44.0f}, {0.0f, 0.0f});
  button.AddComponent<engine::Button>().onClick.Subscribe([&menu] { menu.ShowSettingsPanel(); }).Release();
  return button;
}

void BuildSettingsPanel(SceneObject& canvas, MenuManager& menu) {
  auto& content = ModalPanel(canvas, "SettingsPanel", {440.0f, 620.0f});
  SceneObject& panel = *content.Parent();
  CardTitle(content, "SETTINGS", 40.0f, {360.0f, 56.0f}, 22.0f);

  menu.HapticSlider = engine::RefOf(
      &BuildSwitch(content, "HapticSlider", "Vibration", "VIBRATION", 160.0f, [&menu] { menu.SetHapticSettings(); }));
  menu.SoundSlider = engine::RefOf(
      &BuildSwitch(content, "SoundSlider", "Sound", "SOUND", 72.0f, [&menu] { menu.SetSoundSettings(); }));
  menu.MusicSlider = engine::RefOf(
      &BuildSwitch(content, "MusicSlider", "Music", "MUSIC", -16.0f, [&menu] { menu.SetMusicSettings(); }));

  // The rename and leave buttons share a place: one shows in the base, the other in a field.
  auto& rename = Child(content, "RenameButton");
  Centered(rename, {320.0f, 76.0f}, {0.0f, -122.0f});
  CaptionButton(rename, Blue, "RENAME FARM", 28.0f, 38.0f)
      .onClick.Subscribe([&menu] { menu.ShowRenamePanel(); })
      .Release();
  Icon(rename, "Icon", "Rename", {40.0f, 40.0f}, {-126.0f, 0.0f});
  menu.Settings_RenameBtn = rename.SelfRef();
  auto& leave = Child(content, "LeaveButton");
  Centered(leave, {320.0f, 76.0f}, {0.0f, -122.0f});
  CaptionButton(leave, Red, "LEAVE FIELD", 28.0f, 38.0f)
      .onClick
      .Subscribe([&menu] {
        if (auto* gm = EX_GameManager::Instance(menu.Services())) gm->LeaveGame();
      })
      .Release();
  Icon(leave, "Icon", "Leave", {40.0f, 40.0f}, {-126.0f, 0.0f});
  leave.SetActive(false);
  menu.Settings_LeaveBtn = leave.SelfRef();

  auto& close = Child(content, "CloseButton");
  Rect(close, {0.5f, 0.0f}, {0.5f, 0.0f}, {220.0f, 70.0f}, {0.0f, 28.0f});
  CaptionButton(close, Green, "CLOSE", 30.0f, 35.0f).onClick.Subscribe([&menu] { menu.HideSettingsPanel(); }).Release();

  panel.SetActive(false);
  menu.SettingsPanel = panel.SelfRef();
}

void BuildRenamePanel(SceneObject& canvas, MenuManager& menu) {
  auto& content = ModalPanel(canvas, "RenamePanel", {440.0f, 360.0f}, {0.0f, 140.0f});
  SceneObject& panel = *content.Parent();
  CardTitle(content, "NAME YOUR FARM", 36.0f, {380.0f, 56.0f}, 22.0f);

  auto& fieldObject = Child(content, "RenameInputField");
  Centered(fieldObject, {360.0f, 76.0f}, {0.0f, 20.0f});
  Fill(fieldObject, White, 20.0f);
  auto& field = fieldObject.AddComponent<engine::TextInput>();
  field.FontSize = 32.0f;
  field.Align = engine::TextAlign::Center;
  field.TextColor = Ink;
  // Long enough for a name, short enough for the signs.
  field.CharacterLimit = 16;
  field.onValueChanged.Subscribe([&menu](const std::string&) { menu.SetRenameButton(); }).Release();
  menu.RenameInputField = engine::RefOf(&field);

  auto& confirm = Child(content, "RenameBtn");
  Centered(confirm, {260.0f, 76.0f}, {0.0f, -100.0f});
  auto& button = CaptionButton(confirm, Green, "RENAME", 32.0f, 38.0f);
  button.onClick.Subscribe([&menu] { menu.RenameFarm(); }).Release();
  menu.RenameBtn = engine::RefOf(&button);

  auto& close = Child(content, "CloseButton");
  Rect(close, {1.0f, 1.0f}, {0.5f, 0.5f}, {64.0f, 64.0f}, {-10.0f, -10.0f});
  CaptionButton(close, Red, "", 30.0f, 32.0f).onClick.Subscribe([&menu] { menu.HideRenamePanel(); }).Release();
  Icon(close, "Icon", "Close", {36.0f, 36.0f}, {0.0f, 0.0f});

  panel.SetActive(false);
  menu.RenamePanel = panel.SelfRef();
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
  if (menu.Pages.size() > static_cast<size_t>(MenuManager::PlayPageIndex))
    menu.Pages[MenuManager::PlayPageIndex].PageObjects.push_back(settings.SelfRef());
  BuildFooter(canvas, ui, menu);
  BuildSettingsPanel(canvas, menu);
  BuildRenamePanel(canvas, menu);
  BuildAlert(canvas, menu);
  menu.PageUnlockUI = &PageUnlockBanner();
}

} // namespace game
