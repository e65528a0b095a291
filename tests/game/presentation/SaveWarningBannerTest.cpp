#include "game/presentation/SaveWarningBanner.h"

#include "engine/files/FileWriter.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/ResourceObjectHolder.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A real save whose commits fail: the data folder blocked by a file in its place.
class SaveWarning : public testing_support::GameFixture {
protected:
  void SetUp() override {
    Launch();
    Value("frames 1");
  }
  void TearDown() override {
    // Unblocking comes first, so the base class finds a usable data folder even when a test ended
    // while it was blocked.
    UnblockTheDataFolder();
    GameFixture::TearDown();
  }
  // One frame with a write, so the store has something to commit at its end.
  nlohmann::json WriteAFrame() {
    // The counter gives each frame a value different from the last, starting at 1.
    Value("set Progress int " + std::to_string(++writes));
    return Run("frames 1");
  }
  bool Shown() { return Value("visible Canvas/SaveWarning").get<bool>(); }
  // Dereferences the lookup without a check, so call it only while the banner exists under the
  // canvas.
  engine::SceneObject& Banner() { return *host->Engine().Scenes().FindPath("Canvas/SaveWarning"); }
  int writes = 0;
};

TEST_F(SaveWarning, HiddenWhileSavingWorks) {
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(WriteAFrame().contains("storeError"));
    EXPECT_FALSE(Shown()) << "frame " << i;
  }
}

TEST_F(SaveWarning, ShownTheFrameAfterACommitFailsUntilOneSucceeds) {
  BlockTheDataFolder();
  ASSERT_TRUE(WriteAFrame().contains("storeError")) << "the commit at the frame's end failed";
  Value("frames 1");
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Value("text Canvas/SaveWarning/Text"), game::SaveWarningBanner::Message)
      << "the player reads a plain message, never the store's error";
  // No extra frame is needed in this loop: the banner is already up and only has to stay.
  for (int i = 0; i < 3; ++i) {
    WriteAFrame();
    EXPECT_TRUE(Shown()) << "still failing, frame " << i;
  }

  UnblockTheDataFolder();
  ASSERT_FALSE(WriteAFrame().contains("storeError")) << "the retry committed";
  Value("frames 1");
  EXPECT_FALSE(Shown());
  // The count is 5 here: the first failed write, three in the loop and the one that committed.
  // Reading back the newest value shows that writes made while saving failed were not lost.
  EXPECT_EQ(Value("get Progress int"), writes);

  BlockTheDataFolder();
  WriteAFrame();
  Value("frames 1");
  EXPECT_TRUE(Shown()) << "a second failure shows it again";
}

// A pile file the writer cannot write shows the same banner while the store saves well, until a
// newer write of it lands. A file where the piles' folder belongs blocks every pile's write.
TEST_F(SaveWarning, ShownWhileAPileFileCannotBeWrittenUntilAWriteLands) {
  const std::filesystem::path piles = DataFolder() / "Resource";
  auto* pile = Find<game::ResourceObjectHolder>();
  ASSERT_NE(pile, nullptr);
  // A change, the frame whose commit releases it, the writer done, and the frame that looks.
  auto change = [&] {
    pile->AddResource(1, false);
    Value("frames 1");
    Services().Files().Wait();
    Value("frames 1");
  };
  Services().Files().Wait();
  std::filesystem::remove_all(piles);
  std::ofstream(piles) << "in the way";
  change();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Run("state")["state"]["store"]["ok"], true) << "the store itself saves";
  for (int i = 0; i < 3; ++i) {
    WriteAFrame();
    EXPECT_TRUE(Shown()) << "still unwritten, frame " << i;
  }

  std::filesystem::remove(piles);
  change();
  EXPECT_FALSE(Shown());
}

TEST_F(SaveWarning, LiesAboveWidgetsMadeLaterAndLetsTouchesThrough) {
  BlockTheDataFolder();
  WriteAFrame();
  Value("frames 1");
  ASSERT_TRUE(Shown());
  engine::SceneObject& canvas = *Banner().Parent();
  EXPECT_EQ(canvas.Children().back(), &Banner());

  // As a panel made at run time joins the canvas.
  host->Engine()
      .Scenes()
      .ActiveScene()
      ->CreateObject("LatePanel", &canvas)
      .AddComponent<engine::RectTransform>()
      .Stretch();
  // The banner moves back to the end during a frame, so the order is checked only after one has
  // run.
  Value("frames 1");
  EXPECT_EQ(canvas.Children().back(), &Banner()) << "drawn last, above the new panel";

  engine::UiSystem& ui = host->Engine().Ui();
  const auto centre = ui.ScreenCenter(*Banner().GetComponent<engine::RectTransform>());
  ASSERT_TRUE(centre.has_value());
  engine::SceneObject* hit = ui.Raycast(*centre);
  EXPECT_NE(hit, &Banner());
  EXPECT_NE(hit, Banner().Child(0)) << "a touch on the banner reaches what lies below";
}

} // namespace
