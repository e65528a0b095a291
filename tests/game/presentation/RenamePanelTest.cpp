/*
 * Takes a rename from the settings button to the farm's signs. The rename button works only while
 * the field holds text, and pressing it stores the name, writes it to the signs listed in
 * FarmNameTexts and closes the panel. The panel is then opened again to see how it starts once a
 * name exists.
 */
#include "game/presentation/RenamePanel.h"

#include "game/core/EX_GameManager.h"
#include "game/core/WidgetKit.h"
#include "game/presentation/MenuManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class RenamePanelTest : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
  game::MenuManager& Manager() { return *game::MenuManager::Instance(Services()); }
  game::RenamePanel& Rename() { return *Manager().Rename; }
};

TEST_F(RenamePanelTest, RenamingNeedsSomeTextAndWritesEveryFarmNameSign) {
  // A second sign, as a farm's own would be.
  auto* gm = game::EX_GameManager::Instance(Services());
  engine::SceneObject& canvas = *host->Engine().Scenes().FindPath("Canvas");
  auto& extra = game::widgets::Label(game::widgets::Child(canvas, "SecondSign"), "Farm", 20.0f);
  // The sign must be in the list before the rename, because it is through the list that the new
  // name reaches it.
  gm->FarmNameTexts.push_back(engine::RefOf(&extra));

  Value("tap Canvas/SettingsButton");
  Value("wait 0.2");
  Value("tap Canvas/SettingsPanel/Content/RenameButton");
  Value("wait 0.2");
  EXPECT_EQ(Value("visible Canvas/RenamePanel"), true);
  EXPECT_EQ(Value("visible Canvas/SettingsPanel"), false) << "the settings close behind it";
  EXPECT_EQ(Rename().RenameInputField->Placeholder, game::RenamePanel::Placeholder);
  EXPECT_EQ(Value("text Canvas/RenamePanel/Content/RenameInputField"), "");
  EXPECT_EQ(Value("interactable Canvas/RenamePanel/Content/RenameBtn"), false);
  EXPECT_EQ(Value("visible Canvas/RenamePanel/Content/CloseButton"), true) << "a rename may be put off";

  Value("tap Canvas/RenamePanel/Content/RenameInputField");
  Value("type \"Sunny Acres\"");
  Value("frames 1");
  EXPECT_EQ(Value("interactable Canvas/RenamePanel/Content/RenameBtn"), true);
  Value("tap Canvas/RenamePanel/Content/RenameBtn");
  // The stored name and both signs are checked before the wait: they change with the press, and
  // only the panel's disappearance has to wait for the pop-out.
  EXPECT_EQ(Value("get FarmName text"), "Sunny Acres");
  EXPECT_EQ(Value("text BaseArea/FarmNameSign/Name"), "Sunny Acres");
  EXPECT_EQ(extra.text, "Sunny Acres");
  Value("wait 0.2");
  EXPECT_EQ(Value("visible Canvas/RenamePanel"), false);

  // Named: the field opens on the name, with no placeholder.
  Manager().ShowRenamePanel();
  EXPECT_EQ(Rename().RenameInputField->GetText(), "Sunny Acres");
  EXPECT_EQ(Rename().RenameInputField->Placeholder, "");
  EXPECT_TRUE(Rename().RenameBtn->Interactable);
  // Clearing the field disables the button at once, with no frame in between, even though the farm
  // already has a name.
  Rename().RenameInputField->SetText("");
  EXPECT_FALSE(Rename().RenameBtn->Interactable);
}

} // namespace
