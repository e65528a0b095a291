/*
 * Builds what the footer's pages share: the full-screen frame with its header, the placeholder
 * card and the footer entry. One PageLook feeds both the frame and the entry, so the title on the
 * page matches the name in the entry. The frame is handed back hidden for its page to fill, and is
 * shown later through the root listed in the entry.
 */
#include "game/presentation/MenuPage.h"

#include "game/core/WidgetKit.h"
#include "game/presentation/PanelKit.h"

namespace game {

namespace {

const glm::vec4 PageBackdrop{0.55f, 0.78f, 0.45f, 1.0f};

} // namespace

Page MenuPage::Entry(int index) const {
  const PageLook& look = Look();
  Page page;
  page.index = index;
  page.pageName = look.Name;
  page.LockAlertText = look.Alert;
  page.UnlockAtStart = look.UnlockAtStart;
  // The root alone is enough, since the header and the card are its descendants.
  page.PageObjects = {Object().SelfRef()};
  return page;
}

engine::SceneObject& BuildPageFrame(engine::SceneObject& canvas, const PageLook& look) {
  using namespace widgets;
  auto& page = Child(canvas, look.Object);
  Stretch(page);
  Fill(page, PageBackdrop);
  auto& header = Child(page, "Header");
  Rect(header, {0.5f, 1.0f}, {0.5f, 1.0f}, {500.0f, 84.0f}, {0.0f, -96.0f});
  Fill(header, MenuBarColour, 26.0f);
  Icon(header, "Icon", look.Icon, {56.0f, 56.0f}, {-150.0f, 0.0f});
  auto& title = Child(header, "Title");
  Centered(title, {300.0f, 60.0f}, {30.0f, 0.0f});
  Label(title, look.Name, 40.0f, Gold);
  page.SetActive(false);
  return page;
}

// The rows are offsets from the card's centre and stack without overlap: icon 150 to 10, title -5
// to -55, note -70 to -150, within the card's 180 either way.
void BuildComingSoon(engine::SceneObject& page, const PageLook& look, const char* note) {
  using namespace widgets;
  auto& card = Child(page, "ComingSoon");
  Centered(card, {440.0f, 360.0f}, {0.0f, 20.0f});
  Fill(card, Cream, 32.0f);
  Icon(card, "Icon", look.Icon, {140.0f, 140.0f}, {0.0f, 80.0f});
  auto& title = Child(card, "Title");
  Centered(title, {400.0f, 50.0f}, {0.0f, -30.0f});
  Label(title, "COMING SOON", 38.0f, Ink);
  auto& noteObject = Child(card, "Note");
  Centered(noteObject, {400.0f, 80.0f}, {0.0f, -110.0f});
  Label(noteObject, note, 24.0f, Ink);
}

} // namespace game
