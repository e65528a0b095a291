/*
 * Keeps a pile's amount, the units that picture it and its file in step. Awake reads the file,
 * lets an owed record override it and adds the field trip's tally; shortly after Start the units
 * are laid out, at once or spread over frames by Update. Pick-ups, adds and fills change the
 * amount through AddToAmount and then call WritePileFile, which puts the amount in the store
 * before it submits the file. SettleRecord later withdraws that record once the writer has reached
 * the submitted version.
 */
#include "game/economy/ResourceObjectHolder.h"

#include "engine/core/EngineSettings.h"
#include "engine/files/FileWriter.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameTime.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EX_GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/core/Seam.h"
#include "game/core/TutorialHooks.h"
#include "game/core/Utilities.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourceObject.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace game {

namespace {

// Written 1 when a field trip ends, 0 by the pile that plays the animation.
StoredPattern<bool> FillAnimation{"", "Anim", false};

constexpr glm::vec4 White{1.0f};
constexpr glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};
// What the fill button gives a pile that shows a count.
constexpr int CountedFillUnits = 20;

// Whole units of a field trip's tally, read from the store as a float: held within what a pile holds.
int32_t WholeUnits(float tally) {
  // Rounds up, so a tally of 2.1 gives 3 units. The negated test also turns NaN into 0, and the
  // upper bound is checked while the value is still a double, because casting an out-of-range
  // double to int32_t is undefined.
  const double units = std::ceil(static_cast<double>(tally));
  if (!(units > 0.0)) return 0;
  return units >= PileFile::MaxAmount ? PileFile::MaxAmount : static_cast<int32_t>(units);
}

} // namespace

void ResourceObjectHolder::SetFillAnimationOwed(const engine::Services& services, const game::Resource& resource,
                                                bool owed) {
  FillAnimation.Set(services, resource.ID, owed);
}

bool ResourceObjectHolder::FillAnimationOwed(const engine::Services& services, const game::Resource& resource) {
  return FillAnimation.Get(services, resource.ID);
}

int32_t ResourceObjectHolder::ResourceLimit() const { return _limit.GetOr(Services(), Def.ID, Def.DefaultLimit); }

void ResourceObjectHolder::SetResourceLimit(int32_t limit) { _limit.Set(Services(), Def.ID, limit); }

void ResourceObjectHolder::Awake() {
  assert(Resource != nullptr && "a pile is built with its resource");
  const engine::Services& services = Services();
  // Must precede SetFillRW, which draws this price and compares it with the gem count.
  FillCost = Resource->SellPrice(services);
  _file = PileFile::For(services.Settings().DataFolder, Def.ID);
  if (_file)
    _fileId = services.Files().Open(_file->File());
  else
    engine::LogError("pile {}: its id is not a plain name; the amount is not kept", Def.ID);
  // Loaded before the tally is added: an owed record replaces the amount outright, so a tally
  // added earlier would be lost, and the write inside AddResource would replace the file before it
  // was read.
  LoadPileFile();
  SetFillRW();
  // The crop of the field trip that just ended joins the pile.
  AddResource(WholeUnits(Resource->CollectedInGame), false);
}

void ResourceObjectHolder::LoadPileFile() {
  const engine::Services& services = Services();
  if (_file) {
    const PileFile::Reading reading = _file->Read();
    if (reading.State == PileFile::Status::Read) {
      AddToAmount(reading.Amount);
    } else if (reading.State == PileFile::Status::NotRegular) {
      engine::LogWarning("pile {}: {}; refused unopened, the pile starts as if it had no file", Def.ID,
                         reading.Problem);
    } else if (reading.State == PileFile::Status::Damaged) {
      std::string error;
      // Moved away now because Awake ends with a write to the same path, which would replace the
      // damaged content.
      const auto moved = _file->MoveAside(services.Clock().Now(), &error);
      if (moved)
        engine::LogWarning("pile {}: {} {}; kept aside as {}, the pile starts at 0", Def.ID, _file->File().string(),
                           reading.Problem, moved->string());
      else
        engine::LogWarning("pile {}: {} {}; it could not be kept aside ({}), the pile starts at 0", Def.ID,
                           _file->File().string(), reading.Problem, error);
    }
  }
  // The game stopped before the file caught up with a change: the record wins.
  if (!_file) return;
  // A negative value means nothing is owed, while 0 is a real amount, left when the last unit was
  // taken. Example: the file holds 12, five units are picked up and the game stops before the
  // write; the record says 7, so the amount becomes 7 and the file is written again. When both
  // agree the record is simply cleared.
  const int32_t owed = _owed.Get(services, Def.ID);
  if (owed < 0) return;
  if (owed == resourceData.amount) {
    _owed.Set(services, Def.ID, -1);
    return;
  }
  engine::LogInfo("pile {}: the file held {} but the game stopped before it was written with {}; rewritten", Def.ID,
                  resourceData.amount, owed);
  resourceData.amount = owed;
  WritePileFile();
}

void ResourceObjectHolder::WritePileFile() {
  if (!_file) return;
  const engine::Services& services = Services();
  // Recorded before the writer may take the file; both reach the disk in order (see the header).
  _owed.Set(services, Def.ID, resourceData.amount);
  // The version kept here is the one SettleRecord waits for. A later change overwrites it, so the
  // record stands until the newest content is in the file, not just an earlier one.
  _recorded = services.Files().Submit(_fileId, PileFile::TextOf(resourceData.amount).View());
}

void ResourceObjectHolder::ReportFileFailure() {
  const engine::FileWriter& writer = Services().Files();
  const engine::FileWriter::Progress progress = writer.ProgressOf(_fileId);
  if (progress.Written > _reportedFailure) _reportedFailure = 0;
  // Update asks on every frame while a record stands, so the failed version is remembered to keep
  // the log to one line. With Written 3 and Failed 4 the error is logged and 4 is kept; the next
  // frames find it set and return.
  if (progress.Failed <= progress.Written || _reportedFailure != 0) return;
  engine::LogError("pile {}: {} not written ({}); the store keeps the amount and the write is tried again", Def.ID,
                   _file->File().string(), writer.LastError(_fileId));
  _reportedFailure = progress.Failed;
}

void ResourceObjectHolder::SettleRecord() {
  if (_recorded == 0) return;
  ReportFileFailure();
  // While the writer is behind the last submitted version the record stays, and the next start
  // takes the amount from it.
  if (Services().Files().ProgressOf(_fileId).Written < _recorded) return;
  _owed.Set(Services(), Def.ID, -1);
  _recorded = 0;
}

void ResourceObjectHolder::OnApplicationPause(bool paused) {
  if (paused) SettleRecord();
}

void ResourceObjectHolder::OnApplicationFocus(bool focused) {
  if (!focused) SettleRecord();
}

void ResourceObjectHolder::OnApplicationQuit() { SettleRecord(); }

void ResourceObjectHolder::Start() {
  auto* wallet = ResourceManager::Instance(Services());
  // The handler ignores which record changed: the button depends on the gem count, and SetFillRW
  // skips texts whose values are already drawn.
  if (wallet) Listen(wallet->ResourceChanged, [this](game::Resource*) { SetFillRW(); });
  if (auto* gm = EX_GameManager::Instance(Services())) Listen(gm->OnLevelUp, [this](game::Resource*) { SetFillRW(); });
  Services().Delays().After(
      0.01, engine::TimeBase::Real, [this] { BuildUnits(); }, engine::RefOf<engine::Component>(this));
}

void ResourceObjectHolder::BuildUnits() {
  const engine::Services& services = Services();
  _unitsBuilt = true;
  if (!FillAnimationOwed(services, *Resource)) {
    SpawnAll();
    return;
  }
  // Cleared before any unit is placed, so the animation is not played again at the next start,
  // even if the pile turns out empty or the game stops halfway.
  SetFillAnimationOwed(services, *Resource, false);
  const int count = UnitsToShow() - static_cast<int>(SpawnedResources.size());
  if (count <= 0) return;
  // Aims at 0.75 s for the whole fill: 30 units come 0.025 s apart. Few units are held to 0.1 s so
  // they don't crawl (3 would give 0.25 s), and many to 0.005 s, so 1000 units take about 5 s.
  _animInterval = std::clamp(0.75f / static_cast<float>(count), 0.005f, 0.1f);
  _animTimer = 0.0;
  // The first unit is placed right here, which leaves count - 1 for Update.
  _animRemaining = count - 1;
  SpawnResource(true);
}

int ResourceObjectHolder::ShownUnits() const {
  // With 100 slots and no visual limit this gives 100 * 20 = 2000 units; a visual limit of 1000
  // lowers it to 1000.
  const int layers = Def.SortCount * MaxShownLayers;
  return Def.VisiualLimit > 0 ? std::min(Def.VisiualLimit, layers) : layers;
}

int ResourceObjectHolder::UnitsToShow() const { return std::clamp(resourceData.amount, 0, ShownUnits()); }

void ResourceObjectHolder::SpawnAll() {
  const int count = UnitsToShow() - static_cast<int>(SpawnedResources.size());
  if (count <= 0) return;
  SpawnedResources.reserve(SpawnedResources.size() + static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) SpawnResource(false);
}

void ResourceObjectHolder::Update() {
  const double dt = Services().Time().DeltaTime;
  if (_recorded != 0) ReportFileFailure();
  if (_animRemaining > 0) {
    _animTimer += dt;
    // A long frame places several units: at an interval of 0.025 s, a frame of 0.06 s places two
    // and carries 0.01 s over. The count falls even when SpawnResource places nothing, so the fill
    // ends in any case.
    while (_animRemaining > 0 && _animTimer >= _animInterval) {
      _animTimer -= _animInterval;
      --_animRemaining;
      SpawnResource(true);
    }
  }
  if (!_player) return;
  stayTimer += static_cast<float>(dt);
  if (stayTimer >= collectTimer) {
    // The gap shrinks by 0.0025 s per tick, from 0.05 s to 0.01 s after sixteen ticks, and starts
    // over when the player enters again. Since stayTimer is then set to zero instead of reduced, a
    // frame makes at most one pick-up however long it was.
    collectTimer = std::clamp(collectTimer - IntervalStep, FastestInterval, FirstInterval);
    CollectResources();
    stayTimer = 0.0f;
  }
}

void ResourceObjectHolder::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  _player = other.Object().SelfRef();
  collectTimer = FirstInterval;
  stayTimer = 0.0f;
}

void ResourceObjectHolder::OnTriggerExit(engine::Collider& other) {
  // Only the body being tracked ends the pick-ups; another collider with the same tag leaving the
  // volume does not.
  if (other.CompareTag("Player") && _player == &other.Object()) _player = nullptr;
}

void ResourceObjectHolder::AddResource(int32_t a, bool spawn) {
  auto* wallet = ResourceManager::Instance(Services());
  // Awake passes the tally itself as the amount; it was converted before this call, so clearing it
  // here does not change a.
  if (Resource->CollectedInGame > 0.0f && wallet) wallet->ClearCollectedInGame(*Resource);
  AddToAmount(a);
  // Trimmed before the spawn, because the new unit's place is taken from the length of the list.
  ReleaseUnitsAboveAmount();
  if (spawn) {
    SpawnResource(true);
    // SpawnResource returns early when the pile already shows all it can, yet the amount has
    // changed, so the label is redrawn here as well.
    SetCountText();
  }
  // The writer makes this frame's commit durable before it writes the file, so even a power loss
  // cannot leave the file holding a field trip while the wallet's tally comes back.
  WritePileFile();
}

void ResourceObjectHolder::AddToAmount(int64_t a) {
  // Added in 64 bits so the sum cannot overflow before it is clamped. A result below 0 becomes 0
  // silently; a surplus above the maximum is dropped, with one warning in the pile's lifetime.
  const int64_t sum = int64_t{resourceData.amount} + a;
  resourceData.amount = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, PileFile::MaxAmount));
  if (sum <= PileFile::MaxAmount || _warnedMaxAmount) return;
  engine::LogWarning("pile {}: holds at most {} units; {} more are not kept", Def.ID, PileFile::MaxAmount,
                     sum - PileFile::MaxAmount);
  _warnedMaxAmount = true;
}

// Returns null without a pool, a template or a pooled object, and callers then leave the list and
// the amount as they are.
ResourceObject* ResourceObjectHolder::PlaceUnit(int index) {
  auto* pool = ObjectPool::Instance(Services());
  if (!pool || !UnitTemplate) return nullptr;
  // Places fill slot by slot, then layer by layer: with 100 slots, index 250 is slot 50 on layer
  // 2, at twice posY. SortCount must be above 0 and resourcePositions must hold at least that many
  // entries.
  const glm::vec2 slot = Def.resourcePositions[static_cast<size_t>(index % Def.SortCount)];
  const int layer = index / Def.SortCount;
  engine::SceneObject* unit = pool->GetPooledObject(*UnitTemplate, &Object());
  if (!unit) return nullptr;
  auto* object = unit->GetComponent<ResourceObject>();
  assert(object != nullptr && "a unit model carries a ResourceObject");
  unit->LocalPosition = {slot.x, object->posY * static_cast<float>(layer), slot.y};
  unit->LocalRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // Full size, because CollectResources sends such a unit off as it is; SpawnResource shrinks it
  // afterwards for the pop-in.
  unit->LocalScale = glm::vec3(1.0f);
  object->Holder = this;
  object->resource = Resource;
  return object;
}

void ResourceObjectHolder::SpawnResource(bool anim) {
  // Never more units than the amount: a pick-up during the fill animation may have lowered it.
  if (static_cast<int>(SpawnedResources.size()) >= UnitsToShow()) return;
  ResourceObject* object = PlaceUnit(static_cast<int>(SpawnedResources.size()));
  if (!object) return;
  engine::SceneObject& unit = object->Object();
  auto& tweens = Services().Tweens();
  unit.LocalScale = glm::vec3(0.1f);
  tweens.Scale(unit, 1.0f, 0.175).SetEase(engine::Ease::OutBack);
  // A relative turn of 360 degrees ends at the rotation PlaceUnit gave, so the unit spins without
  // lying differently.
  if (anim) tweens.LocalRotate(unit, glm::vec3(0.0f, 360.0f, 0.0f), 0.2).SetRelative().SetEase(engine::Ease::OutBack);
  SpawnedResources.push_back(engine::RefOf(object));
  // The wallet writes every amount at an unlock: only the first unit met unlocks.
  if (!Resource->Unlocked)
    if (auto* wallet = ResourceManager::Instance(Services())) wallet->UnlockResource(Resource->ID);
  SetFillRW();
  SetCountText();
}

void ResourceObjectHolder::TakeUnit(ResourceObject& unit) {
  // Searched from the newest end, where CollectResources takes its units. For a reverse iterator,
  // std::next(it).base() is the forward iterator to the same element, which erase needs. A unit
  // placed only for its flight is not found, and the amount falls all the same.
  const auto it = std::find_if(SpawnedResources.rbegin(), SpawnedResources.rend(),
                               [&](const engine::Ref<ResourceObject>& r) { return r.Get() == &unit; });
  if (it != SpawnedResources.rend()) SpawnedResources.erase(std::next(it).base());
  AddToAmount(-1);
}

void ResourceObjectHolder::ReleaseUnitsAboveAmount() {
  while (static_cast<int>(SpawnedResources.size()) > std::max(resourceData.amount, 0)) {
    // Copied first, since pop_back destroys the list's own reference. A reference whose unit is
    // gone is dropped without a Release.
    const engine::Ref<ResourceObject> unit = SpawnedResources.back();
    SpawnedResources.pop_back();
    if (unit) unit->Release();
  }
}

void ResourceObjectHolder::CollectResources() {
  // Units destroyed by someone else are dropped, not picked up.
  while (!SpawnedResources.empty() && !SpawnedResources.back()) SpawnedResources.pop_back();
  if (resourceData.amount <= 0) {
    // Reached on each tick that finds the pile empty, so the step can be reported more than once
    // while the player stands there.
    if (auto* tutorial = Seam<TutorialHooks>(Services())) tutorial->CompleteStep(TutorialStepEnum::CollectWheat);
    return;
  }
  // Units the pile does not show leave from just above what it shows.
  ResourceObject* unit = resourceData.amount > static_cast<int>(SpawnedResources.size())
                             ? PlaceUnit(static_cast<int>(SpawnedResources.size()))
                             : SpawnedResources.back().Get();
  // Null when PlaceUnit made nothing; the amount is then untouched and a later tick tries again.
  // back() is never called on an empty list, as an amount above 0 would then exceed its size and
  // take the other branch.
  if (!unit) return;
  // Collect lowers the amount through TakeUnit before it returns, so the write must follow it.
  // Example: with 2500 in the pile and 2000 units listed, an extra unit flies from place 2000 and
  // the list keeps its length; once the amount is down to 2000, the listed units start to go.
  unit->Collect(true, _player.Get());
  WritePileFile();
  SetCountText();
  SetFillRW();
}

void ResourceObjectHolder::SetCountText() {
  engine::Text* label = ResourceLimitText.Get();
  if (!label) return;
  // With a visual limit the label gives the count and is blank at zero; without one it stays blank
  // until the amount reaches ResourceLimit.
  if (Def.VisiualLimit > 0) {
    // Counted from the amount: the units beyond what the pile shows are there too.
    const float amount = static_cast<float>(resourceData.amount);
    label->text = resourceData.amount <= 0 ? std::string() : Utilities::ConvertToText(amount, false);
    label->color = White;
  } else if (isFull()) {
    label->text = "FULL";
    label->color = Red;
  } else {
    label->text.clear();
    label->color = White;
  }
}

void ResourceObjectHolder::SetFillRW() {
  if (auto* frame = FillRWButton.Get()) frame->SetActive(resourceData.amount <= 0);
  const int units = Def.VisiualLimit > 0 ? CountedFillUnits : ResourceLimit();
  // The drawn values start at -1 to force the first drawing. A value counts as drawn even if its
  // text is absent, so the widgets have to be assigned before Awake makes the first call.
  if (units != _drawnFillUnits) {
    if (auto* text = FillRWText.Get()) text->text = Utilities::ConvertToText(static_cast<float>(units), false);
    _drawnFillUnits = units;
  }
  if (FillCost != _drawnFillCost) {
    if (auto* text = FillCostText.Get()) text->text = Utilities::ConvertToText(FillCost, false);
    if (auto* icon = FillRWIcon.Get()) {
      icon->Sprite = Resource->IconSprite;
      icon->color = Resource->IconColor;
    }
    _drawnFillCost = FillCost;
  }
  auto* wallet = ResourceManager::Instance(Services());
  const game::Resource* gem = wallet ? wallet->GetResource("Gem") : nullptr;
  // Without a wallet or a Gem record the button stays disabled; a balance equal to the price is
  // enough.
  if (auto* button = FillRWBtn.Get()) button->Interactable = gem != nullptr && FillCost <= gem->Count;
}

void ResourceObjectHolder::FillStorageComplete() {
  auto* wallet = ResourceManager::Instance(Services());
  const game::Resource* gem = wallet ? wallet->GetResource("Gem") : nullptr;
  // Checked again at the press because SpendResource does not compare the balance. A gem record
  // also implies a wallet, so the calls below need no test of their own.
  if (!gem || gem->Count < FillCost) return;
  wallet->SpendResource("Gem", FillCost);
  const int units = Def.VisiualLimit > 0 ? CountedFillUnits : ResourceLimit();
  if (units > 0) {
    // Raised before the loop, whose UnitsToShow depends on it. The bound on i also ends the loop
    // when SpawnResource can place nothing, as the list would then never grow.
    AddToAmount(units);
    // Units for what the pile can show of the fill; the amount holds the rest.
    for (int i = 0; i < units && static_cast<int>(SpawnedResources.size()) < UnitsToShow(); ++i) SpawnResource(true);
  }
  WritePileFile();
  SetCountText();
}

} // namespace game
