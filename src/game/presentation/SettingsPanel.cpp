/*
 * Shows and changes the vibration, sound and music settings, and offers renaming in the base or
 * leaving in a field. A press on a switch row changes the setting through FeedbackSettings, then
 * Refresh reads all three back and sets the sliders, so the sliders mirror the settings and never
 * write them. Show refreshes and picks the right button before it opens the panel. The builders at
 * the end make the panel, hidden, and the canvas button that opens it through the menu manager.
 */
#include "game/presentation/SettingsPanel.h"

#include "game/core/EX_GameManager.h"
#include "game/presentation/FeedbackSettings.h"
#include "game/presentation/MenuManager.h"
#include "game/presentation/PanelKit.h"
#include "game/presentation/SoundManager.h"

namespace game {

namespace {

// An empty reference is skipped, so a panel built without one of the buttons still works.
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

// A switch shows exactly 1 as on: its knob at the end and its track green; anything else is off.
void ShowSwitch(const engine::Ref<engine::Slider>& ref, float value) {
  auto* slider = ref.Get();
  if (!slider) return;
  // Set without notifying, because this mirrors a setting and is not a change made by the player.
  slider->SetValueWithoutNotify(value);
  if (auto* track = slider->Object().GetComponent<engine::Image>())
    track->color = value == 1.0f ? glm::vec4(0.3f, 0.72f, 0.3f, 1.0f) : glm::vec4(0.72f, 0.7f, 0.66f, 1.0f);
}

void PlayButtonSound(const engine::Services& services) {
  if (auto* sound = SoundManager::Instance(services)) sound->PlaySound(SoundEnum::Button);
}

} // namespace

void SettingsPanel::Show() {
  PlayButtonSound(Services());
  // Read before opening, as the settings may have changed since the panel was last up.
  Refresh();
  const auto* gm = EX_GameManager::Instance(Services());
  // With no game manager the panel counts as being in the base: rename shows and leave stays
  // hidden.
  const bool inBase = !gm || gm->isInBase;
  SetShown(Settings_RenameBtn, inBase);
  SetShown(Settings_LeaveBtn, !inBase);
  Open();
}

void SettingsPanel::Hide() {
  // HideIfUp has the same check, but the sound comes before it; without this line a call on a
  // hidden panel would still click.
  if (!IsUp()) return;
  PlayButtonSound(Services());
  HideIfUp();
}

void SettingsPanel::Refresh() {
  const engine::Services& services = Services();
  ShowSwitch(HapticSlider, FeedbackSettings::VibrationSettings(services));
  ShowSwitch(SoundSlider, SoundManager::SoundVolume(services));
  ShowSwitch(MusicSlider, SoundManager::MusicVolume(services));
  // Refresh does more than display: it also applies the vibration setting, both when the panel
  // opens and after a toggle.
  FeedbackSettings::ApplyVibration(services);
}

// The three toggles change the setting first and then refresh; the other way round the switch
// would keep showing the old value.
void SettingsPanel::ToggleVibration() {
  FeedbackSettings::ToggleVibration(Services());
  Refresh();
}

void SettingsPanel::ToggleSound() {
  FeedbackSettings::ToggleSound(Services());
  Refresh();
}

void SettingsPanel::ToggleMusic() {
  FeedbackSettings::ToggleMusic(Services());
  Refresh();
}

namespace {

// One switch row: the row is the button, the slider inside shows the state (0 or 1).
engine::Slider& BuildSwitch(engine::SceneObject& content, const char* name, const char* icon, const char* caption,
                            float y, std::function<void()> toggle) {
  using namespace widgets;
  auto& row = Child(content, name);
  Centered(row, {380.0f, 76.0f}, {0.0f, y});
  Fill(row, {1.0f, 1.0f, 1.0f, 0.75f}, 24.0f);
  // Measured from the left of the 380-wide row, the icon spans 14 to 62, the label 70 to 250 and
  // the switch 268 to 364.
  Icon(row, "Icon", icon, {48.0f, 48.0f}, {-152.0f, 0.0f});
  auto& label = Child(row, "Label");
  Rect(label, {0.0f, 0.5f}, {0.0f, 0.5f}, {180.0f, 40.0f}, {70.0f, 0.0f});
  Label(label, caption, 26.0f, Ink, engine::TextAlign::Left);
  // The button sits on the row itself, so a press on the caption toggles as well as one on the
  // switch.
  row.AddComponent<engine::Button>().onClick.Subscribe(std::move(toggle)).Release();

  auto& track = Child(row, "Switch");
  Rect(track, {1.0f, 0.5f}, {1.0f, 0.5f}, {96.0f, 44.0f}, {-16.0f, 0.0f});
  // The panel tints the track by the value.
  Fill(track, Green, 22.0f).RaycastTarget = false;
  auto& slider = track.AddComponent<engine::Slider>();
  // A display: the row takes the finger, and the value only ever reads 0 or 1.
  slider.Interactable = false;
  // The knob travels inside the track, its centre from end to end of this inset area.
  auto& travel = Child(track, "HandleArea");
  auto& travelRect = travel.AddComponent<engine::RectTransform>();
  travelRect.Stretch();
  // Narrows the stretched area to 48 of the track's 96 units. The knob's centre then runs from 24
  // to 72 and the 38-wide knob from 5 to 91, which keeps it 5 units inside either end.
  travelRect.SizeDelta = {-48.0f, 0.0f};
  auto& knob = Child(travel, "Handle");
  auto& knobRect = Rect(knob, {0.0f, 0.5f}, {0.5f, 0.5f}, {38.0f, 38.0f}, {0.0f, 0.0f});
  Fill(knob, White, 19.0f).RaycastTarget = false;
  slider.HandleRect = engine::RefOf(&knobRect);
  return slider;
}

} // namespace

engine::SceneObject& BuildSettingsButton(engine::SceneObject& canvas, MenuManager& menu) {
  using namespace widgets;
  auto& button = Child(canvas, "SettingsButton");
  // Stacked on the footer height, so the button stays 24 units above the footer if that height
  // changes.
  Rect(button, {1.0f, 0.0f}, {1.0f, 0.0f}, {72.0f, 72.0f}, {-16.0f, MenuManager::FooterHeight + 24.0f});
  Fill(button, {0.13f, 0.16f, 0.22f, 1.0f}, 36.0f);
  Icon(button, "Glyph", "Settings", {44.0f, 44.0f}, {0.0f, 0.0f});
  button.AddComponent<engine::Button>().onClick.Subscribe([&menu] { menu.ShowSettingsPanel(); }).Release();
  return button;
}

// The switch and close handlers hold the panel by reference, which sits on the same tree as their
// buttons; the rename handler holds the menu manager, which has to outlive them.
SettingsPanel& BuildSettingsPanel(engine::SceneObject& canvas, MenuManager& menu) {
  using namespace widgets;
  auto& content = ModalPanel(canvas, "SettingsPanel", {440.0f, 620.0f});
  engine::SceneObject& object = *content.Parent();
  auto& panel = object.AddComponent<SettingsPanel>();
  CardTitle(content, "SETTINGS", 40.0f, {360.0f, 56.0f}, 22.0f);

  // The rows are centred at 160, 72 and -16, so 88 apart; at 76 high they leave gaps of 12.
  panel.HapticSlider = engine::RefOf(
      &BuildSwitch(content, "HapticSlider", "Vibration", "VIBRATION", 160.0f, [&panel] { panel.ToggleVibration(); }));
  panel.SoundSlider =
      engine::RefOf(&BuildSwitch(content, "SoundSlider", "Sound", "SOUND", 72.0f, [&panel] { panel.ToggleSound(); }));
  panel.MusicSlider =
      engine::RefOf(&BuildSwitch(content, "MusicSlider", "Music", "MUSIC", -16.0f, [&panel] { panel.ToggleMusic(); }));

  // The rename and leave buttons share a place: one shows in the base, the other in a field.
  auto& rename = Child(content, "RenameButton");
  Centered(rename, {320.0f, 76.0f}, {0.0f, -122.0f});
  CaptionButton(rename, Blue, "RENAME FARM", 28.0f, 38.0f)
      .onClick.Subscribe([&menu] { menu.ShowRenamePanel(); })
      .Release();
  Icon(rename, "Icon", "Rename", {40.0f, 40.0f}, {-126.0f, 0.0f});
  panel.Settings_RenameBtn = rename.SelfRef();
  auto& leave = Child(content, "LeaveButton");
  Centered(leave, {320.0f, 76.0f}, {0.0f, -122.0f});
  CaptionButton(leave, Red, "LEAVE FIELD", 28.0f, 38.0f)
      .onClick
      .Subscribe([&panel] {
        if (auto* gm = EX_GameManager::Instance(panel.Services())) gm->LeaveGame();
      })
      .Release();
  Icon(leave, "Icon", "Leave", {40.0f, 40.0f}, {-126.0f, 0.0f});
  // Starts in the base state, rename shown and leave hidden; Show sets both again on every
  // opening.
  leave.SetActive(false);
  panel.Settings_LeaveBtn = leave.SelfRef();

  auto& close = Child(content, "CloseButton");
  Rect(close, {0.5f, 0.0f}, {0.5f, 0.0f}, {220.0f, 70.0f}, {0.0f, 28.0f});
  CaptionButton(close, Green, "CLOSE", 30.0f, 35.0f).onClick.Subscribe([&panel] { panel.Hide(); }).Release();

  // Hidden from the start, so IsUp is false and Hide does nothing until the first Show.
  object.SetActive(false);
  return panel;
}

} // namespace game
