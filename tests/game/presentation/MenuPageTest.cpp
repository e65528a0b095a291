/*
 * Runs the shop and map pages through the same checks from one table, comparing the widgets on
 * screen and the footer's entries with the constants each page class declares.
 */
#include "game/presentation/MenuPage.h"

#include "game/presentation/MapPage.h"
#include "game/presentation/ShopPage.h"

#include "MenuFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The pages whose goods come later: each says so on its card, under its header.
using ComingSoonPages = presentation_tests::MenuFixture;

// Position serves both as the index into the footer's Pages and as the number in the button's
// path. Look is a reference, so the checks read the page's own design and not a copy.
struct ComingSoon {
  int Position;
  const game::PageLook& Look;
  const char* Note;
};

const ComingSoon Cases[] = {
    {0, game::ShopPage::Design, game::ShopPage::Note},
    {4, game::MapPage::Design, game::MapPage::Note},
};

TEST_F(ComingSoonPages, EachShowsItsTitleAndItsComingSoonCardOnlyWhileItsButtonIsOn) {
  // The shop starts locked, so its flag is stored and the game restarted before its button is
  // tapped; the map is open from the start.
  Value("set PageIndex0 int 1");
  Value("restart");
  for (const ComingSoon& page : Cases) {
    const std::string root = std::string("Canvas/") + page.Look.Object;
    SCOPED_TRACE(root);
    EXPECT_EQ(Value("visible " + root), false) << "hidden behind the play page";
    EXPECT_EQ(Value("text " + root + "/Header/Title"), page.Look.Name);
    EXPECT_EQ(Value("text " + root + "/ComingSoon/Title"), "COMING SOON");
    EXPECT_EQ(Value("text " + root + "/ComingSoon/Note"), page.Note);

    Value("tap Canvas/Footer/Page" + std::to_string(page.Position) + "Button");
    EXPECT_EQ(Value("visible " + root), true);
    EXPECT_EQ(Value("visible Canvas/BasePage"), false);
    // Returning to the play page hides this page and gives the next case the same start.
    Value("tap Canvas/Footer/Page2Button");
    EXPECT_EQ(Value("visible " + root), false);
  }
}

TEST_F(ComingSoonPages, EachFooterEntryCarriesItsNameAlertAndLock) {
  for (const ComingSoon& page : Cases) {
    const game::Page& entry = Footer().Pages[static_cast<size_t>(page.Position)];
    SCOPED_TRACE(page.Look.Name);
    EXPECT_EQ(entry.index, page.Position);
    EXPECT_EQ(entry.pageName, page.Look.Name);
    EXPECT_EQ(entry.LockAlertText, page.Look.Alert);
    EXPECT_EQ(entry.UnlockAtStart, page.Look.UnlockAtStart);
    ASSERT_EQ(entry.PageObjects.size(), 1u);
    EXPECT_EQ(entry.PageObjects[0]->Name, page.Look.Object);
  }
}

} // namespace
