#include "game/content/GameSettingsDef.h"

#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"

namespace game {

void ReadGameSettings(const JsonReader& file, GameContent& content) {
  file.ExpectObject({"skipCinematic", "tutorialActive", "showQuests"});
  GameSettingsDef& settings = content.Settings;
  settings.SkipCinematic = file.Field("skipCinematic").Bool();
  // Optional: quests are on unless a build switches them off.
  if (file.Has("showQuests")) settings.ShowQuests = file.Field("showQuests").Bool();
  settings.TutorialActive = file.Field("tutorialActive").IntInRange(0, 1);
}

} // namespace game
