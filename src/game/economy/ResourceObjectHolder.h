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
// its files (quit, pause, focus loss) once the file holds it. The writer makes the store's commits
// durable before it writes a file, so this holds through a power loss too. The limit lives in the
// store under the pile id alone.
//
// The amount is the truth; the units are its picture. A pile builds at most ShownUnits() of them,
// whatever its amount, so a huge pile costs what a full one does. Pick-ups count from the amount:
// while it is above the units built, each one flies off a unit of its own; at or below it, the
// newest unit goes. An amount lowered from outside takes the newest units with it at the next add.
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

  // The most units the pile builds: its visual limit, or MaxShownLayers layers on its slots when it
  // has none, and never more layers than that.
  int ShownUnits() const;

  // Empties the wallet's tally of the resource, adds a to the amount (held within
  // PileFile::MaxAmount) and writes the file; with spawn one unit is placed (whatever a is) and the
  // label redrawn.
  void AddResource(int32_t a, bool spawn);
  // One unit on the next free place, unless the units already stand for all of the amount the pile
  // can show; the amount is unchanged.
  void SpawnResource(bool anim);
  // A unit without animation for every unit of the amount, up to ShownUnits().
  void SpawnAll();
  // One pick-up tick: a unit of the amount goes to the farmer, the newest one built when the amount
  // has no more than are built.
  void CollectResources();
  void SetCountText();
  void SetFillRW();
  // The fill button's action: an empty pile filled for FillCost gems.
  void FillStorageComplete();

  // The unit leaves the pile's list, if it lies there, and the amount falls by one (called by
  // ResourceObject::Collect).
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

  // A pile without a visual limit shows every unit up to this many layers: twice a crop pile's
  // limit of 1000 on its 100 slots, so ordinary play never sees a unit missing.
  static constexpr int MaxShownLayers = 20;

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
  // How many units the amount asks for: it, up to ShownUnits().
  int UnitsToShow() const;
  // A unit made at place `index` of the stack (slot, then layer), bound to the pile, not yet listed.
  ResourceObject* PlaceUnit(int index);
  // The newest units go back to the pool until no more stand than the amount.
  void ReleaseUnitsAboveAmount();
  // `a` added to the amount, held within 0 and PileFile::MaxAmount with a warning past its end.
  void AddToAmount(int64_t a);

  StoredPattern<int32_t> _limit{"", "", 12, {.Min = 0, .Max = PileFile::MaxAmount}};
  // The amount the file must hold, until it does; -1 when the file holds the amount. Named for the
  // field trip's tally, its first use.
  StoredPattern<int32_t> _owed{"", "_TallyTransfer", -1, {.Min = -1, .Max = PileFile::MaxAmount}};

  std::optional<PileFile> _file;
  engine::FileWriter::FileId _fileId = 0;
  // The writer's version of the last content handed over while the record stands; 0 when cleared.
  uint64_t _recorded = 0;
  uint64_t _reportedFailure = 0;
  bool _warnedMaxAmount = false;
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
