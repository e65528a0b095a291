#pragma once
// A farm: one crop's family of fields, one per farm level. Built from its definition in
// content/farms.json, which it keeps as its editor data (Def: FarmID, FarmIndex, crop, costs).
//
// In the base it keeps its panel: the farm's name, level, how much crop stands or the time until
// a bare field grows back, the play button, and the reset button; or, while the player has no
// harvester in use (a new game, before the first is taken from the garage) or the one in use is
// below Def.ReqCarLevel, only what is needed, with a button to the garage. The countdown and the
// regrowth it triggers run
// only while the countdown is shown (the base is up and the farmer stands at the panel); the next
// start-up catches up otherwise.
//
// The panel's pop-up canvas (FarmUI) holds the normal panel's widgets (FarmUIContent) and the
// requirement panel (ReqCarUI) side by side, so the one pop-up serves both states.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/FarmDef.h"
#include "game/content/VehicleDefs.h"
#include "game/core/StoredProperty.h"
#include "game/field/TerrainDetailSaver.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class FarmController;
struct Resource;

class FarmManager : public engine::Component {
public:
  static constexpr float ResetGemCost = 25.0f;

  explicit FarmManager(FarmDef def) : Def(std::move(def)) {}

  FarmDef Def;
  // The wallet's record of Def.CropResource.
  Resource* CropResource = nullptr;
  // The harvester types, to read the CarLevel of the one in use.
  const VehicleContent* Vehicles = nullptr;
  engine::Ref<engine::SceneObject> SpawnPos;
  std::vector<FarmController*> Farms;
  // Set once this farm's field was entered in this load of the scene.
  bool SaveOnQuit = false;
  // The current field's detail files and the record of what they lack.
  TerrainDetailSaver DetailSaver{*this};
  // The pad may take coins for the next level.
  bool canUpgrade = false;

  // The panel; any of them may be missing (a bare farm in a test).
  engine::Ref<engine::SceneObject> FarmUI;
  std::vector<engine::Ref<engine::SceneObject>> FarmUIContent;
  engine::Ref<engine::SceneObject> ReqCarUI;
  // The requirement's line: the level wanted, or no level for a farm any harvester enters.
  engine::Ref<engine::Text> ReqCarText;
  engine::Ref<engine::Text> FarmNameText;
  engine::Ref<engine::Text> FarmLevelText;
  engine::Ref<engine::Text> FarmResetTimeText;
  engine::Ref<engine::Image> FarmIcon;
  engine::Ref<engine::Image> FarmPercentImage;
  engine::Ref<engine::SceneObject> FarmPercentImageParent;
  engine::Ref<engine::SceneObject> ResetRWButton;
  // The pad that pays for the next level; shown while there is one.
  engine::Ref<engine::SceneObject> UpgradeArea;
  // Raised by UpgradeFarm as the pad hides: the pad takes nothing until the farmer has left it.
  engine::Event<> Upgraded;
  // Raised a second after an upgrade, as the pad shows again for the next level's price.
  engine::Event<> UpgradeReopened;

  // Stored under "FarmLevel" and the index; reads within the fields there are.
  int FarmLevel() const;
  void SetFarmLevel(int level) { _farmLevel.Set(Services(), Def.FarmIndex, level); }
  // The field of the current level, the level clamped to the fields there are.
  FarmController* CurrentFarmController() const;
  // Coins to leave the current level.
  float GetCurrentUpgradeCost() const;
  // The harvester in use is one the player owns.
  bool HasHarvester() const;
  // The harvester in use is owned and may enter this farm's field.
  bool CarIsGoodEnough() const;
  // The panel shows the regrowth countdown (the current field is bare).
  bool IsWaiting() const { return _waiting; }
  // The countdown to the regrowth as of now ("hh:mm:ss", the days before it from a day on, never
  // below 00:00:00); empty while the field stands or its moment does not read.
  std::string CountdownText() const;

  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnApplicationFocus(bool focused) override;

  // Refreshes the panel; the argument is ignored.
  void SetUI(int);
  // Grows the current field back to full and refreshes the panel.
  void ResetFarm();
  // The pad was paid in full: the next level, with a full field of its own.
  void UpgradeFarm();
  // The play button: enters the field if it stands and the harvester is good enough.
  void GoToFarm();
  // The requirement's button: the garage page, where harvesters are taken.
  void OpenGarage();
  // The reset button: opens the reset pop-up, handing it this farm's completions for the video and the gems.
  void ResetFarmRW();
  // The pop-up's gem button: 25 gems for a full field.
  void ResetFarmGemComplete();
  // A reset video was watched: a full field, and the pop-up closes.
  void ResetFarmComplete();

private:
  void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown);
  bool HasNextLevel() const;

  StoredPattern<int32_t> _farmLevel{"FarmLevel", "", 0, {.Min = 0}};
  // The regrowth moment of the shown field, read when the panel is refreshed: the base changes
  // the stamp only through this farm, and a frame then needs no store read or parse.
  bool _waiting = false;
  std::optional<engine::DateTime> _resetMoment;
};

} // namespace game
