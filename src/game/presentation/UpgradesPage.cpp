/*
 * Builds the upgrades page with an empty column for rows, and extends its menu entry so that
 * opening it calls IncrementalPage::OnPageOpen.
 */
#include "game/presentation/UpgradesPage.h"

#include "engine/ui/LayoutGroup.h"
#include "game/core/WidgetKit.h"
#include "game/economy/IncrementalPage.h"

namespace game {

Page UpgradesPage::Entry(int index) const {
  Page page = MenuPage::Entry(index);
  // Added after the base entry's own events. IncrementalPage is looked up at each opening, so it
  // need not exist yet when the entry is made.
  page.OnPageOpenEvents.push_back([this] {
    if (auto* upgrades = IncrementalPage::Instance(Services())) upgrades->OnPageOpen();
  });
  return page;
}

UpgradesPage& BuildUpgradesPage(engine::SceneObject& canvas) {
  using namespace widgets;
  engine::SceneObject& page = BuildPageFrame(canvas, UpgradesPage::Design);
  auto& rows = Child(page, "Rows");
  Rect(rows, {0.5f, 1.0f}, {0.5f, 1.0f}, {500.0f, 640.0f}, {0.0f, -196.0f});
  auto& layout = rows.AddComponent<engine::VerticalLayoutGroup>();
  layout.Spacing = 12.0f;
  layout.ChildAlignment = engine::LayoutAlignment::UpperCenter;
  return page.AddComponent<UpgradesPage>();
}

} // namespace game
