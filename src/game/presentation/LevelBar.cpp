/*
 * Builds the bar from nested widgets and hands the three that change, two texts and the fill
 * image, to a LevelBar component. Show then writes ready-made values into them and skips any whose
 * widget is gone.
 */
#include "game/presentation/LevelBar.h"

#include "engine/ui/RectTransform.h"
#include "game/presentation/PanelKit.h"

#include <algorithm>
#include <string>

namespace game {

void LevelBar::Show(std::string_view levelText, std::string_view xpText, float fill) {
  if (auto* t = PlayerLevelText.Get()) t->text = std::string(levelText);
  if (auto* t = PlayerXPText.Get()) t->text = std::string(xpText);
  if (auto* bar = PlayerLevelBar.Get()) bar->FillAmount = std::clamp(fill, 0.0f, 1.0f);
}

LevelBar& BuildLevelBar(engine::SceneObject& canvas) {
  using namespace widgets;
  auto& bar = Child(canvas, "PlayerLevelBar");
  Rect(bar, {0.0f, 1.0f}, {0.0f, 1.0f}, {250.0f, 64.0f}, {14.0f, -14.0f});
  Fill(bar, PanelColor, 32.0f);
  auto& portrait = Child(bar, "PlayerIcon");
  Rect(portrait, {0.0f, 0.5f}, {0.0f, 0.5f}, {54.0f, 54.0f}, {5.0f, 0.0f});
  Fill(portrait, {0.2f, 0.45f, 0.85f, 1.0f}, 27.0f, "icon:Farmer");
  auto& level = Child(bar, "PlayerLevelText");
  // Starts at x = 68, clear of the portrait, which ends at 5 + 54 = 59.
  Rect(level, {0.0f, 1.0f}, {0.0f, 1.0f}, {170.0f, 28.0f}, {68.0f, -4.0f});
  auto& levelText = Label(level, "Level 1", 22.0f, White, engine::TextAlign::Left);
  auto& track = Child(bar, "Track");
  Rect(track, {0.0f, 0.0f}, {0.0f, 0.0f}, {170.0f, 20.0f}, {68.0f, 8.0f});
  Fill(track, {0.05f, 0.06f, 0.08f, 1.0f}, 10.0f);
  // Bears the same name as the whole bar, so the path through Track is what tells them apart.
  auto& fill = Child(track, "PlayerLevelBar");
  fill.AddComponent<engine::RectTransform>().Stretch();
  auto& fillImage = Fill(fill, Gold, 10.0f);
  // The image is cropped, not resized: a share of 0.25 shows a quarter of the track's 170 units,
  // 42.5.
  fillImage.Fill = engine::FillMethod::Horizontal;
  fillImage.FillAmount = 0.0f;
  auto& xp = Child(track, "PlayerXPText");
  xp.AddComponent<engine::RectTransform>().Stretch();
  auto& xpText = Label(xp, "0/1", 16.0f);

  auto& component = bar.AddComponent<LevelBar>();
  component.PlayerLevelText = engine::RefOf(&levelText);
  component.PlayerXPText = engine::RefOf(&xpText);
  component.PlayerLevelBar = engine::RefOf(&fillImage);
  return component;
}

} // namespace game
