#pragma once
// Scene-wide editor values from content/game.json.
#include <string_view>

namespace game {

class JsonReader;
struct GameContent;

inline constexpr std::string_view GameFile = "game.json";

struct GameSettingsDef {
  bool SkipCinematic = true;  // a first start skips the intro cinematic and starts the quests at once
  int TutorialActive = 0;     // the default offered for the remote setting "TutorialActive"
  bool ShowQuests = true;     // quests on: the chain shows and unlocks the menu's pages
};

// Reads game.json into content.Settings.
void ReadGameSettings(const JsonReader& file, GameContent& content);

} // namespace game
