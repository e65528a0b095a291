#pragma once
// A storage pile: units of one resource lying in layers on a set of slots. The farmer (the body
// tagged "Player") standing in the pile's trigger volume picks the units up one by one; a field
// trip's crop joins its pile when the base loads; machines add their products.
//
// The amount lives in the pile file (see PileFile.h), read once at start and rewritten after every
// change by the file writer, off the frame. No crash point loses or doubles a unit: each change
// records the amount the file must hold in the store, in the same commit as the wallet's side of
// it, and the writer takes the file only once that commit is made; a start that finds the record
// takes the amount from it and writes the file again. The record is cleared where the game settles
// its files (quit, pause, focus loss) once the file holds it. A field trip's tally is also flushed
// to disk before its file is written, so it survives a power loss too. The limit lives in the
// store under the pile id alone.
#include "engine/files/FileWriter.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/content/PileDef.h"
#include "game/core/StoredProperty.h"
#include "game/economy/PileFile.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
struct Template;
} // namespace engine

namespace game {

struct Resource;
class ResourceObject;

struct ResourceData {
  int32_t amount = 0;
};

class ResourceObjectHolder : public engine::Component {
public:
  explicit ResourceObjectHolder(PileDef def) : Def(std::move(def)) {}

  // Editor data: ID, SortCount, resourcePositions, VisiualLimit and the unit model's layer height.
  const PileDef Def;
  game::Resource* Resource = nullptr;
  const engine::Template* UnitTemplate = nullptr;
  ResourceData resourceData;
  // The units on the pile, oldest first.
  std::vector<engine::Ref<ResourceObject>> SpawnedResources;
  engine::Ref<engine::Text> ResourceLimitText;
  float FillCost = 0.0f; // gems; the resource's sell price, set when the pile wakes
  engine::Ref<engine::SceneObject> FillRWButton;
  engine::Ref<engine::Button> FillRWBtn;
  engine::Ref<engine::Text> FillRWText;
  engine::Ref<engine::Text> FillCostText;
  engine::Ref<engine::Image> FillRWIcon;
  float collectTimer = 0.05f; // seconds between pick-ups, shrinking while the farmer stays
  float stayTimer = 0.0f;

  // The fill animation is owed to the resource's pile at its next start (a field trip ended).
  static void SetFillAnimationOwed(const engine::Services& services, const game::Resource& resource, bool owed);
  static bool FillAnimationOwed(const engine::Services& services, const game::Resource& resource);

  int32_t ResourceLimit() const;
  void SetResourceLimit(int32_t limit);
  bool isFull() const { return resourceData.amount >= ResourceLimit(); }

  // Empties the wallet's tally of the resource, adds a to the amount and writes the file; with
  // spawn one unit is placed (whatever a is) and the label redrawn.
  void AddResource(int32_t a, bool spawn);
  // One unit on the next free place; the amount is unchanged.
  void SpawnResource(bool anim);
  // A unit without animation for every unit of the amount.
  void SpawnAll();
  // One pick-up tick: the newest unit goes to the farmer.
  void CollectResources();
  void SetCountText();
  void SetFillRW();
  // The fill button's action: an empty pile filled for FillCost gems.
  void FillStorageComplete();

  // The unit leaves the pile's list and its amount (called by ResourceObject::Collect).
  void TakeUnit(ResourceObject& unit);
  // The file this pile reads and writes; nothing when the data folder holds no place for it.
  const std::optional<PileFile>& File() const { return _file; }
  // Units still owed to the fill animation.
  int PendingAnimatedUnits() const { return _animRemaining; }
  // The units of the amount read at start have been laid out (0.01 s after the start); from then
  // on an amount added without spawning shows only at the next start.
  bool UnitsBuilt() const { return _unitsBuilt; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

private:
  static constexpr float FirstInterval = 0.05f;
  static constexpr float IntervalStep = 0.0025f;
  static constexpr float FastestInterval = 0.01f;

  void LoadPileFile();
  void WritePileFile();
  // Logs a write the writer could not make, once until one succeeds.
  void ReportFileFailure();
  // At a point where the engine has written every file: the record goes once the file holds it.
  void SettleRecord();
  void BuildUnits();

  StoredPattern<int32_t> _limit{"", "", 12, {.Min = 0}};
  // The amount the file must hold, until it does; -1 when the file holds the amount. Named for the
  // field trip's tally, its first use.
  StoredPattern<int32_t> _owed{"", "_TallyTransfer", -1, {.Min = -1}};

  std::optional<PileFile> _file;
  engine::FileWriter::FileId _fileId = 0;
  // The writer's version of the last content handed over while the record stands; 0 when cleared.
  uint64_t _recorded = 0;
  uint64_t _reportedFailure = 0;
  bool _warnedUnsaved = false;
  int _visibleUnits = 0;
  bool _unitsBuilt = false;
  engine::Ref<engine::SceneObject> _player;
  // The animated fill, spread over frames.
  int _animRemaining = 0;
  float _animInterval = 0.0f;
  double _animTimer = 0.0;
  // Last drawn values of the fill button, so redrawing it on every wallet change formats nothing.
  int _drawnFillUnits = -1;
  float _drawnFillCost = -1.0f;
};

} // namespace game
