/*
 * Builds the overlay shown over a field and keeps its crop counter, load bar and leave button up
 * to date. BuildFieldScreen creates the widgets and stores Refs to them in the component, and the
 * setters write through those Refs, skipping a widget that is gone. The farm's state is not held
 * here: counts and percentages are passed in, and the crop's icon is read from the game manager's
 * current farm.
 */
#include "game/presentation/FieldScreen.h"

#include "game/core/EX_GameManager.h"
#include "game/core/Resource.h"
#include "game/field/FarmManager.h"
#include "game/presentation/PanelKit.h"

#include <algorithm>
#include <string>

namespace game {

void FieldScreen::SetCropCount(int current, int max) {
  if (auto* t = FarmCountText.Get()) t->text = std::to_string(current) + "/" + std::to_string(max);
  // Entering a field sets the count first, so the icon follows the farm; unchanged, it is left alone.
  auto* gm = EX_GameManager::Instance(Services());
  // Without a current farm the count is still written and the icon keeps its last crop.
  const Resource* crop = gm && gm->CurrentFarm ? gm->CurrentFarm->CropResource : nullptr;
  if (auto* icon = FarmCropIcon.Get(); icon && crop && icon->Sprite != crop->IconSprite) {
    icon->Sprite = crop->IconSprite;
    icon->color = crop->IconColor;
  }
}

// Takes fractions, not hundredths: 0.5 is half full. The members keep the values as given while
// the bars are clamped, so 1.2 is stored as 1.2 and drawn as a full bar.
void FieldScreen::UpdateCapacityBar(float percent, float collectedPercent) {
  CapacityPercent = percent;
  CollectedPercent = collectedPercent;
  if (auto* bar = CapacityBar.Get()) bar->FillAmount = std::clamp(percent, 0.0f, 1.0f);
  if (auto* bar = CapacityBarCollected.Get()) bar->FillAmount = std::clamp(collectedPercent, 0.0f, 1.0f);
}

// Switches the bar's parent, as the track and the collected bar belong to the same group and would
// stay visible if only the bar were hidden.
void FieldScreen::ShowLoadBar(bool shown) {
  if (auto* bar = CapacityBar.Get(); bar && bar->Object().Parent()) bar->Object().Parent()->SetActive(shown);
}

void FieldScreen::ShowLeaveButton(bool shown) {
  if (auto* button = LeaveBtn.Get()) button->SetActive(shown);
}

FieldScreen& BuildFieldScreen(engine::SceneObject& page) {
  using namespace widgets;
  auto& screen = page.AddComponent<FieldScreen>();
  auto& counter = Child(page, "CropCounter");
  Rect(counter, {0.5f, 1.0f}, {0.5f, 1.0f}, {220.0f, 56.0f}, {0.0f, -96.0f});
  Fill(counter, {0.13f, 0.16f, 0.22f, 0.88f}, 28.0f);
  // The crop's icon at the left, the count in the rest.
  auto& icon = Child(counter, "CropIcon");
  Rect(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {44.0f, 44.0f}, {12.0f, 0.0f});
  auto& iconImage = Fill(icon, White, 22.0f);
  iconImage.RaycastTarget = false;
  screen.FarmCropIcon = engine::RefOf(&iconImage);
  auto& count = Child(counter, "FarmCountText");
  // The icon covers 12 to 56 of the counter's 220 units, so the count starts at 60 and, 152 wide,
  // ends at 212. Changing the icon's size or place means moving this too.
  Rect(count, {0.0f, 0.5f}, {0.0f, 0.5f}, {152.0f, 56.0f}, {60.0f, 0.0f});
  screen.FarmCountText = engine::RefOf(&Label(count, "0/0", 32.0f));

  // The group is the bar's parent: hiding it hides the whole bar.
  auto& group = Child(page, "CapacityBarGroup");
  // The counter ends 96 + 56 = 152 units below the top edge, so a start at 160 leaves a gap of 8.
  Rect(group, {0.5f, 1.0f}, {0.5f, 1.0f}, {360.0f, 30.0f}, {0.0f, -160.0f});
  Fill(group, Track, 15.0f);
  // Both fills share the group's area, so the collected one is made first and half transparent,
  // and the loaded one after it.
  auto& collected = Child(group, "CapacityBarCollected");
  screen.CapacityBarCollected = engine::RefOf(&BarFill(collected, {1.0f, 0.9f, 0.55f, 0.55f}, 15.0f));
  auto& loaded = Child(group, "CapacityBar");
  screen.CapacityBar = engine::RefOf(&BarFill(loaded, {0.98f, 0.78f, 0.22f, 1.0f}, 15.0f));

  auto& leave = Child(page, "LeaveBtn");
  Rect(leave, {0.0f, 1.0f}, {0.0f, 1.0f}, {140.0f, 60.0f}, {16.0f, -16.0f});
  // The game manager is looked up at the tap, not when the screen is built, so the button does not
  // depend on the order in which the two are created.
  CaptionButton(leave, Red, "LEAVE", 26.0f, 30.0f).onClick.Subscribe([&screen] {
    if (auto* gm = EX_GameManager::Instance(screen.Services())) gm->LeaveGame();
  }).Release();
  screen.LeaveBtn = leave.SelfRef();
  return screen;
}

} // namespace game
