#pragma once
// A garden: a bed of crops (GardenCrop) yielding its resource, ripe while its ResetDate is empty.
// The farmer cuts the ripe crops one by one; when every crop is cut, the bed regrows for
// R = (1 - production-speed stat) x ResetSeconds seconds of wall-clock time, so it ripens while
// the game is closed too. A rewarded video ends the wait at once.
//
// Its trigger volume is tagged "Garden"; the farmer reads ResetDate() through it (GardenZone). A bed stored
// with every crop cut and no ResetDate (the game stopped between the last cut and the regrowth's
// start) starts regrowing when the garden starts, instead of staying bare.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ProductionDefs.h"
#include "game/core/GardenZone.h"
#include "game/production/RegrowTimer.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class GardenCrop;
struct Resource;

class GardenController : public GardenZone {
public:
  explicit GardenController(GardenDef def) : Def(std::move(def)) {}

  GardenDef Def;
  const Resource* GardenResource = nullptr;
  std::vector<GardenCrop*> Crops;
  engine::Ref<engine::Text> TimerText;
  engine::Ref<engine::Image> ResourceImage;
  engine::Ref<engine::Image> TimerImage;
  engine::Ref<engine::SceneObject> SkipButton;

  // The shown count of the skip pop-up: fixed, whatever the bed holds.
  static constexpr std::string_view SkipCountText = "x20";

  const std::string& GardenID() const { return Def.GardenID; }
  // Stored under "<GardenID>ResetDate": the stamp at which the bed is ripe again; empty when ripe.
  const std::string& ResetDate() const override { return _timer.Stamp(); }
  // The unlock pad sets it to now + 15 s when it opens the garden.
  void SetResetDate(std::string_view stamp);
  bool IsRipe() const { return _timer.IsRipe(); }
  // Seconds until the bed is ripe; 0 once it is.
  double SecondsLeft() const { return _timer.SecondsLeft(Services()); }
  // R in seconds.
  float RegrowSeconds() const;
  int CropsCut() const;

  // Sets every standing crop's growth from the timer; cut crops keep theirs.
  void SetCropsAnim();
  // If every crop is cut: regrow for R from now, every crop standing again at growth 0.
  void CheckComplete();

  void SkipRWBtn();
  void SkipRWComplete();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

private:
  // Ripe: fill 1, "COLLECT", skip button hidden.
  void DrawRipe();
  void DrawIcon();

  RegrowTimer _timer;
  bool _started = false;
};

} // namespace game
