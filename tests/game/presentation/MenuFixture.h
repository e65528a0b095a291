#pragma once
// The game on its base screen, and what the menu tests read of its footer.
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/presentation/MenuManager.h"
#include "game/progression/QuestManager.h"
#include "support/GameFixture.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace presentation_tests {

class MenuFixture : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
  game::MenuManager& Manager() { return *game::MenuManager::Instance(Services()); }
  game::MenuFooter& Footer() { return *Manager().Footer; }
  game::QuestManager& Quests() { return *game::QuestManager::Instance(Services()); }
  std::string FooterIcon(int i) {
    auto* icon = host->Engine().Scenes().FindPath("Canvas/Footer/Page" + std::to_string(i) + "Button/Icon");
    return icon ? icon->GetComponent<engine::Image>()->Sprite : std::string("(none)");
  }
  bool Highlighted(int i) {
    return host->Engine()
        .Scenes()
        .FindPath("Canvas/Footer/Page" + std::to_string(i) + "Button/Highlight")
        ->ActiveSelf();
  }
  // The quest chain's completion notice at a given index.
  void CompleteQuestTo(int index) {
    Quests().SetCurrentQuestIndex(index);
    Quests().OnQuestCompleted.Invoke();
  }
  bool InputOn() { return host->Engine().Ui().IsEnabled(); }
  // Starts on a copy of the content with the quests switched off.
  void LaunchWithQuestsOff() {
    auto settings = Settings();
    settings.ContentFolder = data.Path() / "content";
    std::filesystem::copy(ACREFIELD_CONTENT_DIR, settings.ContentFolder);
    std::ofstream(settings.ContentFolder / "game.json")
        << R"({"skipCinematic": true, "tutorialActive": 0, "showQuests": false})";
    Launch(settings);
  }
};

} // namespace presentation_tests
