/*
 * Runs tweens held in reusable slots. Creation methods fill a slot through Allocate and return a
 * handle; Update then advances the live slots in creation order, where Begin reads the start
 * value, ShiftTo moves the loop state and Apply writes the eased result. Ending a tween clears
 * Live at once, but its slot keeps its contents until Update or KillAll releases it, so callbacks
 * stored there can finish. Chains by id, tag and target find tweens by key, and _gathered lists
 * the ids being ended while callbacks run.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Counts nested ending calls through a reference to the manager's counter; the destructor lowers
// it again even if a callback throws.
struct CallbackDepth {
  explicit CallbackDepth(int& depth) : _depth(depth) { ++_depth; }
  ~CallbackDepth() { --_depth; }
  int& _depth;
};

// Yaw about y, then pitch about x, then roll about z.
glm::quat EulerRotation(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f)) * glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f)) *
         glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) {
  if (t <= 0.0f) return from;
  if (t == 1.0f) return to;
  return glm::slerp(from, to, t);
}

// Height of the hop at eased progress s over `jumps` hops: 0 at each landing, `power` at each top.
float JumpArc(float s, float power, int jumps) {
  // Clamped because back and elastic eases leave [0, 1]. With 2 jumps and power 3, s = 0.25 gives
  // u = 0.5 and f = 0.5, so the height is 3 * 4 * 0.5 * 0.5 = 3, the top of the first hop.
  const float u = std::clamp(s, 0.0f, 1.0f) * static_cast<float>(jumps);
  const float f = u - std::floor(u);
  if (u >= static_cast<float>(jumps)) return 0.0f;
  return power * 4.0f * f * (1.0f - f);
}

} // namespace

void TweenManager::StoredKey::Assign(const TweenKey& key) {
  Set = true;
  Kind = key.KeyKind();
  Number = key.Number();
  Identity = key.Identity();
  Text.assign(key.Text());
}

bool TweenManager::StoredKey::Matches(const TweenKey& key) const {
  // An unset key matches nothing, and the kinds must agree first, so the number 7 doesn't match
  // the text "7".
  if (!Set || Kind != key.KeyKind()) return false;
  switch (Kind) {
  case TweenKey::Kind::Number:
    return Number == key.Number();
  case TweenKey::Kind::Text:
    return Text == key.Text();
  case TweenKey::Kind::Identity:
    return Identity == key.Identity();
  }
  return false;
}

TweenManager::TweenManager(const FrameTime& time) : _time(time) {
  _slots.reserve(64);
  _free.reserve(64);
  _order.reserve(64);
}

// Tweens still running end without callbacks: KillAll fires neither OnComplete nor OnKill.
TweenManager::~TweenManager() { KillAll(); }

// Creation

TweenManager::Slot& TweenManager::Allocate(Mode mode, Property property, TweenTarget target, double duration,
                                           Tween& handle) {
  uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<uint32_t>(_slots.size());
    // Slots are held by pointer, so a Slot& in use by an update or a callback stays valid when a
    // new tween grows _slots.
    _slots.push_back(std::make_unique<Slot>());
  }
  Slot& s = *_slots[index];
  assert(!s.InUse && "a free slot is in use");
  s.InUse = true;
  s.Live = true;
  s.ValueMode = mode;
  s.Field = property;
  s.Owner = std::move(target);
  s.CreatedAt = Now(s.Base);
  s.Duration = std::max(0.0, duration);
  s.Sequence = _nextSequence++;
  // A tween without a target joins no target chain, so ending by target can't reach it.
  if (const void* identity = s.Owner.Identity()) LinkSlot(index, ByTarget, reinterpret_cast<uintptr_t>(identity));
  _order.push_back(index);
  // Generation in the high half, slot index in the low half: generation 2 in slot 5 gives
  // 0x200000005. Release raises the generation, so handles to the slot's earlier tweens stop
  // resolving in Find.
  handle = Tween(this, (static_cast<uint64_t>(s.Generation) << 32) | index);
  return s;
}

// Carries its value as a vec4 whatever the type. A rotation unpacks its end to a quaternion here,
// since Mode::Slerp works on EndRotation and not on End.
Tween TweenManager::CreateCustom(bool rotation, std::function<glm::vec4()> get,
                                 std::function<void(const glm::vec4&)> set, const glm::vec4& end, double duration,
                                 TweenTarget target) {
  assert(get && set && "a generic tween needs a getter and a setter");
  Tween handle;
  Slot& s = Allocate(rotation ? Mode::Slerp : Mode::Lerp, Property::Custom, std::move(target), duration, handle);
  s.Get = std::move(get);
  s.Set = std::move(set);
  if (rotation)
    s.EndRotation = UnpackTweenValue<glm::quat>(end);
  else
    s.End = end;
  return handle;
}

// Uses the custom path: the getter returns the fixed `from` when the tween begins, and WriteVector
// sees SetValue and sends it the x component.
Tween TweenManager::Value(float from, float to, double duration, std::function<void(float)> onUpdate,
                          TweenTarget target) {
  assert(onUpdate && "a value tween needs somewhere to send its value");
  Tween handle;
  Slot& s = Allocate(Mode::Lerp, Property::Custom, std::move(target), duration, handle);
  s.Get = [from] { return PackTweenValue(from); };
  s.SetValue = std::move(onUpdate);
  s.End = PackTweenValue(to);
  return handle;
}

// A tween that moves nothing: the wait is its duration, and Finish makes the call as OnComplete.
// Killed without completing, it never makes the call. SetUpdate comes last because it also shifts
// CreatedAt to the chosen clock.
Tween TweenManager::DelayedCall(double seconds, std::function<void()> call, TimeBase base, TweenTarget target) {
  Tween handle;
  Slot& s = Allocate(Mode::None, Property::Custom, std::move(target), seconds, handle);
  s.OnComplete = std::move(call);
  handle.SetUpdate(base);
  return handle;
}

Tween TweenManager::CreateVector(SceneObject& object, Property property, Mode mode, const glm::vec4& end,
                                 double duration) {
  Tween handle;
  Slot& s = Allocate(mode, property, TweenTarget(object), duration, handle);
  s.End = end;
  return handle;
}

// Keeps the end both as a quaternion and as angles, since SetRelative may follow creation; Begin
// then picks the form to use.
Tween TweenManager::CreateRotation(SceneObject& object, Property property, Mode mode, const glm::quat& end,
                                   const glm::vec3& eulerDegrees, double duration) {
  Tween handle;
  Slot& s = Allocate(mode, property, TweenTarget(object), duration, handle);
  s.EndRotation = end;
  s.EulerDegrees = eulerDegrees;
  return handle;
}

Tween TweenManager::Move(SceneObject& object, const glm::vec3& end, double duration) {
  return CreateVector(object, Property::Position, Mode::Lerp, glm::vec4(end, 0.0f), duration);
}

Tween TweenManager::LocalMove(SceneObject& object, const glm::vec3& end, double duration) {
  return CreateVector(object, Property::LocalPosition, Mode::Lerp, glm::vec4(end, 0.0f), duration);
}

Tween TweenManager::Jump(SceneObject& object, const glm::vec3& end, float power, int jumps, double duration) {
  Tween handle = CreateVector(object, Property::Position, Mode::Jump, glm::vec4(end, 0.0f), duration);
  Slot& s = *Find(handle.Id());
  s.JumpPower = power;
  // Count holds hops here and half swings in a punch. A request for 0 or fewer hops still makes
  // one.
  s.Count = std::max(1, jumps);
  return handle;
}

Tween TweenManager::LocalJump(SceneObject& object, const glm::vec3& end, float power, int jumps, double duration) {
  Tween handle = CreateVector(object, Property::LocalPosition, Mode::Jump, glm::vec4(end, 0.0f), duration);
  Slot& s = *Find(handle.Id());
  s.JumpPower = power;
  s.Count = std::max(1, jumps);
  return handle;
}

Tween TweenManager::Rotate(SceneObject& object, const glm::vec3& eulerDegrees, double duration) {
  return CreateRotation(object, Property::Rotation, Mode::Euler, EulerRotation(eulerDegrees), eulerDegrees, duration);
}

Tween TweenManager::Rotate(SceneObject& object, const glm::quat& end, double duration) {
  return CreateRotation(object, Property::Rotation, Mode::Slerp, end, glm::vec3(0.0f), duration);
}

Tween TweenManager::LocalRotate(SceneObject& object, const glm::vec3& eulerDegrees, double duration) {
  return CreateRotation(object, Property::LocalRotation, Mode::Euler, EulerRotation(eulerDegrees), eulerDegrees,
                        duration);
}

Tween TweenManager::LocalRotate(SceneObject& object, const glm::quat& end, double duration) {
  return CreateRotation(object, Property::LocalRotation, Mode::Slerp, end, glm::vec3(0.0f), duration);
}

Tween TweenManager::Scale(SceneObject& object, const glm::vec3& end, double duration) {
  return CreateVector(object, Property::LocalScale, Mode::Lerp, glm::vec4(end, 0.0f), duration);
}

Tween TweenManager::Scale(SceneObject& object, float end, double duration) {
  return Scale(object, glm::vec3(end), duration);
}

// Works out the whole path in advance as offsets from the start value. The first and last points
// stay zero, so the shake begins and ends at the start value; ShakeOffset interpolates between the
// points.
Tween TweenManager::CreateShake(SceneObject& object, Property property, double duration, const glm::vec3& strength,
                                int vibrato, float randomness, bool fadeOut) {
  Tween handle;
  Slot& s = Allocate(Mode::Shake, property, TweenTarget(object), duration, handle);
  // Vibrato is segments per second: 10 over 0.5 s gives 5 segments and 6 points. The minimum of 2
  // leaves at least one inner point to move to.
  const int segments = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * s.Duration)));
  const float stray = glm::radians(std::clamp(randomness, 0.0f, 180.0f));
  s.Points.assign(static_cast<size_t>(segments) + 1, glm::vec3(0.0f));
  glm::vec3 direction = RandomDirection();
  for (int i = 1; i < segments; ++i) {
    if (i > 1) {
      // Back the way it came, turned by up to `randomness` about a random axis.
      const glm::vec3 back = -direction;
      glm::vec3 axis = glm::cross(back, RandomDirection());
      // Parallel directions have a cross product of zero, which can't be normalized. The y axis is
      // tried next, then x, which serves when `back` is itself vertical.
      if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(back, glm::vec3(0.0f, 1.0f, 0.0f));
      if (glm::dot(axis, axis) < 1e-8f) axis = glm::vec3(1.0f, 0.0f, 0.0f);
      // The random factor runs from -1 to 1, so a randomness of 90 turns up to 90 degrees either
      // way and 0 gives a straight reversal.
      direction = glm::normalize(glm::angleAxis((Random01() * 2.0f - 1.0f) * stray, glm::normalize(axis)) * back);
    }
    // With 5 segments the inner points fade to 0.8, 0.6, 0.4 and 0.2 of the strength.
    const float amplitude = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
    s.Points[static_cast<size_t>(i)] = direction * strength * amplitude;
  }
  return handle;
}

Tween TweenManager::ShakePosition(SceneObject& object, double duration, const glm::vec3& strength, int vibrato,
                                  float randomness, bool fadeOut) {
  return CreateShake(object, Property::LocalPosition, duration, strength, vibrato, randomness, fadeOut);
}

Tween TweenManager::ShakePosition(SceneObject& object, double duration, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
  return ShakePosition(object, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

// Strength is in degrees, since Apply passes the offset through EulerRotation.
Tween TweenManager::ShakeRotation(SceneObject& object, double duration, const glm::vec3& strength, int vibrato,
                                  float randomness, bool fadeOut) {
  return CreateShake(object, Property::LocalRotation, duration, strength, vibrato, randomness, fadeOut);
}

Tween TweenManager::ShakeRotation(SceneObject& object, double duration, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
  return ShakeRotation(object, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween TweenManager::ShakeScale(SceneObject& object, double duration, const glm::vec3& strength, int vibrato,
                               float randomness, bool fadeOut) {
  return CreateShake(object, Property::LocalScale, duration, strength, vibrato, randomness, fadeOut);
}

Tween TweenManager::ShakeScale(SceneObject& object, double duration, float strength, int vibrato, float randomness,
                               bool fadeOut) {
  return ShakeScale(object, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

// End holds the punch itself, not an end value: PunchOffset scales it and Apply adds the result to
// the start. The clamp on elasticity keeps back swings from being amplified beyond the forward
// ones.
Tween TweenManager::CreatePunch(SceneObject& object, Property property, const glm::vec3& punch, double duration,
                                int vibrato, float elasticity) {
  Tween handle;
  Slot& s = Allocate(Mode::Punch, property, TweenTarget(object), duration, handle);
  s.End = glm::vec4(punch, 0.0f);
  s.Count = std::max(1, vibrato);
  s.Elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  return handle;
}

Tween TweenManager::PunchPosition(SceneObject& object, const glm::vec3& punch, double duration, int vibrato,
                                  float elasticity) {
  return CreatePunch(object, Property::LocalPosition, punch, duration, vibrato, elasticity);
}

Tween TweenManager::PunchRotation(SceneObject& object, const glm::vec3& punchDegrees, double duration, int vibrato,
                                  float elasticity) {
  return CreatePunch(object, Property::LocalRotation, punchDegrees, duration, vibrato, elasticity);
}

Tween TweenManager::PunchScale(SceneObject& object, const glm::vec3& punch, double duration, int vibrato,
                               float elasticity) {
  return CreatePunch(object, Property::LocalScale, punch, duration, vibrato, elasticity);
}

// Lookup and operations

TweenManager::Slot* TweenManager::Find(uint64_t id) {
  const auto index = static_cast<uint32_t>(id & 0xffffffffu);
  const auto generation = static_cast<uint32_t>(id >> 32);
  // Generation 0 belongs to the null handle. An index in range isn't enough either: the slot must
  // be in use with the same generation, or the id names a tween already released.
  if (generation == 0 || index >= _slots.size()) return nullptr;
  Slot& s = *_slots[index];
  return s.InUse && s.Generation == generation ? &s : nullptr;
}

const TweenManager::Slot* TweenManager::Find(uint64_t id) const { return const_cast<TweenManager*>(this)->Find(id); }

// Indexes

uint64_t TweenManager::KeyHash(const TweenKey& key) {
  // Collisions are allowed, because those who walk a chain by this hash also test the stored key
  // with Matches.
  uint64_t h = 0;
  switch (key.KeyKind()) {
  case TweenKey::Kind::Number:
    h = std::hash<int64_t>{}(key.Number());
    break;
  case TweenKey::Kind::Text:
    h = std::hash<std::string_view>{}(key.Text());
    break;
  case TweenKey::Kind::Identity:
    h = std::hash<const void*>{}(key.Identity());
    break;
  }
  // The kind apart, so the number 7 and the text "7" mostly land in different chains.
  return h ^ (static_cast<uint64_t>(key.KeyKind()) * 0x9e3779b97f4a7c15ull);
}

// Appends at the tail, so a chain runs in linking order. For ByTarget, linked once in Allocate,
// that is also creation order.
void TweenManager::LinkSlot(uint32_t index, Index which, uint64_t key) {
  Link& link = _slots[index]->Links[which];
  assert(!link.Linked && "a slot is linked twice");
  Chain& chain = _chains[which][key];
  link = Link{true, key, chain.Tail, NoSlot};
  if (chain.Tail == NoSlot)
    chain.Head = index;
  else
    _slots[chain.Tail]->Links[which].Next = index;
  chain.Tail = index;
}

void TweenManager::UnlinkSlot(uint32_t index, Index which) {
  Link& link = _slots[index]->Links[which];
  if (!link.Linked) return;
  auto it = _chains[which].find(link.Key);
  assert(it != _chains[which].end() && "a linked slot has no chain");
  Chain& chain = it->second;
  if (link.Prev == NoSlot)
    chain.Head = link.Next;
  else
    _slots[link.Prev]->Links[which].Next = link.Next;
  if (link.Next == NoSlot)
    chain.Tail = link.Prev;
  else
    _slots[link.Next]->Links[which].Prev = link.Prev;
  // Erasing an empty chain keeps the map from growing with every key or target once used. `chain`
  // refers into the erased entry and can't be used after this.
  if (chain.Head == NoSlot) _chains[which].erase(it);
  link = Link{};
}

void TweenManager::AssignKey(uint64_t id, Index which, const TweenKey& key) {
  Slot* s = Find(id);
  assert(s != nullptr && "a key for a slot not in use");
  const auto index = static_cast<uint32_t>(id & 0xffffffffu);
  // Must come first: a slot has one link per index, and LinkSlot asserts that it is free. Linking
  // again also moves the slot to the tail of its new chain.
  UnlinkSlot(index, which);
  (which == ById ? s->Id : s->Tag).Assign(key);
  LinkSlot(index, which, KeyHash(key));
}

// The chain is walked to its end before any callback runs, since callbacks may relink slots. Ids
// are kept instead of pointers so that Find can reject a slot released in the meantime.
void TweenManager::Gather(Index which, uint64_t key) {
  auto it = _chains[which].find(key);
  if (it == _chains[which].end()) return;
  for (uint32_t index = it->second.Head; index != NoSlot; index = _slots[index]->Links[which].Next)
    _gathered.push_back((static_cast<uint64_t>(_slots[index]->Generation) << 32) | index);
}

template <typename Match> int TweenManager::EndGathered(size_t from, Match&& match, bool complete) {
  // Callbacks may add tweens; those are not this call's to end. They may also end tweens, or
  // gather for a call of their own past `end`, which is dropped before this one goes on.
  const size_t end = _gathered.size();
  int ended = 0;
  for (size_t i = from; i < end; ++i) {
    // Tested afresh at its turn: an earlier callback may have ended this tween or changed its key,
    // and a chain may hold other keys with the same hash.
    Slot* s = Find(_gathered[i]);
    if (s == nullptr || !s->Live || !match(*s)) continue;
    if (Terminate(*s, complete)) ++ended;
    _gathered.resize(end);
  }
  // Back to the length found on entry, so an outer call still going through its own part of the
  // list isn't disturbed.
  _gathered.resize(from);
  return ended;
}

template <typename Match> bool TweenManager::AnyIn(Index which, uint64_t key, Match&& match) const {
  auto it = _chains[which].find(key);
  if (it == _chains[which].end()) return false;
  for (uint32_t index = it->second.Head; index != NoSlot; index = _slots[index]->Links[which].Next) {
    const Slot& s = *_slots[index];
    // A tween whose target is gone counts as over, though Live stays set until an update or an
    // ending call notices.
    if (s.Live && !s.Owner.IsGone() && match(s)) return true;
  }
  return false;
}

int TweenManager::Complete(Tween tween) { return Kill(tween, true); }
int TweenManager::Complete(const TweenKey& key) { return Kill(key, true); }
int TweenManager::Complete(const SceneObject& target) { return Kill(target, true); }
int TweenManager::Complete(const Component& target) { return Kill(target, true); }

int TweenManager::Kill(Tween tween, bool complete) {
  // Ids are unique per manager, so another manager's handle could carry an id that resolves here
  // to an unrelated tween.
  if (tween._manager != this) return 0;
  Slot* s = Find(tween._id);
  if (s == nullptr || !s->Live) return 0;
  return Terminate(*s, complete) ? 1 : 0;
}

int TweenManager::Kill(const TweenKey& key, bool complete) {
  const size_t from = _gathered.size();
  const uint64_t hash = KeyHash(key);
  Gather(ById, hash);
  Gather(ByTag, hash);
  // One list in creation order, each tween once, though it may match by both id and tag.
  const auto bySequence = [this](uint64_t a, uint64_t b) {
    return _slots[a & 0xffffffffu]->Sequence < _slots[b & 0xffffffffu]->Sequence;
  };
  const auto first = _gathered.begin() + static_cast<std::ptrdiff_t>(from);
  // Setting an id or tag moves a slot to a chain's tail, so chain order can differ from creation
  // order. Sorting also brings the two copies of a doubly matched id together, as std::unique
  // needs.
  std::sort(first, _gathered.end(), bySequence);
  _gathered.erase(std::unique(first, _gathered.end()), _gathered.end());
  return EndGathered(from, [&](const Slot& s) { return s.Id.Matches(key) || s.Tag.Matches(key); }, complete);
}

// The address serves as chain key and as identity. A new object at a destroyed one's address may
// find the old tweens, but Terminate drops those without counting them.
int TweenManager::Kill(const SceneObject& target, bool complete) {
  const void* identity = &target;
  const size_t from = _gathered.size();
  Gather(ByTarget, reinterpret_cast<uintptr_t>(identity));
  return EndGathered(from, [identity](const Slot& s) { return s.Owner.Identity() == identity; }, complete);
}

int TweenManager::Kill(const Component& target, bool complete) {
  const void* identity = &target;
  const size_t from = _gathered.size();
  Gather(ByTarget, reinterpret_cast<uintptr_t>(identity));
  return EndGathered(from, [identity](const Slot& s) { return s.Owner.Identity() == identity; }, complete);
}

bool TweenManager::IsTweening(Tween tween) const {
  if (tween._manager != this) return false;
  const Slot* s = Find(tween._id);
  return s != nullptr && s->Live && !s->Owner.IsGone();
}

bool TweenManager::IsTweening(const TweenKey& key) const {
  const auto matches = [&](const Slot& s) { return s.Id.Matches(key) || s.Tag.Matches(key); };
  const uint64_t hash = KeyHash(key);
  return AnyIn(ById, hash, matches) || AnyIn(ByTag, hash, matches);
}

bool TweenManager::IsTweening(const SceneObject& target) const {
  const void* identity = &target;
  return AnyIn(ByTarget, reinterpret_cast<uintptr_t>(identity),
               [identity](const Slot& s) { return s.Owner.Identity() == identity; });
}

bool TweenManager::IsTweening(const Component& target) const {
  const void* identity = &target;
  return AnyIn(ByTarget, reinterpret_cast<uintptr_t>(identity),
               [identity](const Slot& s) { return s.Owner.Identity() == identity; });
}

size_t TweenManager::TweenCount() const {
  return static_cast<size_t>(std::count_if(_order.begin(), _order.end(), [this](uint32_t index) {
    const Slot& s = *_slots[index];
    return s.Live && !s.Owner.IsGone();
  }));
}

void TweenManager::KillAll() {
  for (const uint32_t index : _order) Drop(*_slots[index]);
  // From inside a callback the slots wait for the next update: a running callback lives in one.
  if (_updating || _callbackDepth > 0) return;
  for (const uint32_t index : _order) Release(index);
  _order.clear();
}

// Ending

bool TweenManager::Terminate(Slot& s, bool complete) {
  // A tween whose target is gone was already over; it only had not been noticed yet.
  if (s.Owner.IsGone()) {
    Drop(s);
    return false;
  }
  // Held across the callbacks, so a KillAll made from one of them leaves the slots in place
  // instead of resetting the std::function that is running.
  const CallbackDepth depth(_callbackDepth);
  if (complete) {
    Finish(s);
  } else {
    // Cleared before OnKill, so a kill from inside the callback finds the tween ended and doesn't
    // recurse.
    s.Live = false;
    if (s.OnKill) s.OnKill();
  }
  return true;
}

// Jumps to the end value and fires the end callbacks, for a tween that ran out of time as for one
// completed by hand. One still in its delay is begun first, since Apply needs a start value.
void TweenManager::Finish(Slot& s) {
  SceneObject* object = s.Owner.Object();
  // A getter or setter is the caller's code and may end the tween itself.
  if (!s.Started) Begin(s, object);
  if (!s.Live) return;
  // The cycle to end in: 3 loops end in cycle 2. An endless yoyo ends with the way back of its
  // current pair, so cycle 4 gives 4 | 1 = 5; other endless loops end the cycle they are in.
  int last = s.Cycle;
  if (s.Loops > 0)
    last = s.Loops - 1;
  else if (s.Loop == LoopType::Yoyo)
    last = s.Cycle | 1;
  // Out of the live set before the last step and its callbacks, so code that asks about it, or
  // ends it again, sees it gone.
  s.Live = false;
  ShiftTo(s, last);
  const bool backward = s.Loop == LoopType::Yoyo && (last & 1) != 0;
  // An odd yoyo cycle runs backward and ends at t = 0, so a yoyo of two loops lands on its start
  // value.
  Apply(s, object, backward ? 0.0 : 1.0);
  // The slot stays in use until the end of the next update, so its callbacks are safe to run
  // even if they end it or make new tweens.
  if (s.OnUpdate) s.OnUpdate();
  if (s.OnComplete) s.OnComplete();
  if (s.OnKill) s.OnKill();
}

void TweenManager::Drop(Slot& s) { s.Live = false; }

void TweenManager::Release(uint32_t index) {
  Slot& s = *_slots[index];
  if (!s.InUse) return;
  // The links live in the slot, so they must be undone before it is reset below.
  for (uint8_t which = 0; which < IndexCount; ++which) UnlinkSlot(index, static_cast<Index>(which));
  // Keep the waypoint buffer: the next shake in this slot reuses it.
  std::vector<glm::vec3> points = std::move(s.Points);
  points.clear();
  // Skips 0 on wrap-around, as Find takes generation 0 for a null handle.
  uint32_t generation = s.Generation + 1;
  if (generation == 0) generation = 1;
  s = Slot{};
  s.Generation = generation;
  s.Points = std::move(points);
  _free.push_back(index);
}

// Stepping

void TweenManager::Update() {
  assert(!_updating && "the tween update is not re-entrant");
  _updating = true;
  // Tweens made by callbacks during this update land past `count` and first move next update.
  const size_t count = _order.size();
  for (size_t i = 0; i < count; ++i) {
    // Read by index, because a callback that makes a tween may move the storage of _order.
    Slot& s = *_slots[_order[i]];
    if (s.Live) Advance(s);
  }
  _updating = false;
  // Releasing waits until the loop is over, so no slot ended in this update is handed to a new
  // tween while its index is still in _order.
  std::erase_if(_order, [this](uint32_t index) {
    if (_slots[index]->Live) return false;
    Release(index);
    return true;
  });
}

void TweenManager::Advance(Slot& s) {
  if (s.Owner.IsGone()) {
    Drop(s);
    return;
  }
  // Taken from the clock each time rather than summed per frame, so the tween adds no rounding
  // drift of its own. Negative while the delay runs.
  const double elapsed = Now(s.Base) - s.CreatedAt - s.Delay;
  if (elapsed < -TimeEpsilon) return;
  SceneObject* object = s.Owner.Object();
  if (!s.Started) {
    Begin(s, object);
    if (!s.Live) return;
  }
  // Tested before the cycle is worked out, so a long frame lands on the exact end. A finite tween
  // of zero duration finishes here on its first step.
  if (s.Loops > 0 && elapsed + TimeEpsilon >= s.Duration * s.Loops) {
    Finish(s);
    return;
  }
  if (s.Duration <= 0.0) {
    // An endless loop of nothing: end it rather than spin.
    Finish(s);
    return;
  }
  const double position = std::max(0.0, elapsed);
  // The epsilon lifts a position just short of a boundary into the next cycle; t then comes out
  // slightly negative and the clamp makes it 0. With duration 0.5 and position 0.7, the cycle is 1
  // and t is 0.4, which a yoyo plays as 0.6.
  const int cycle = static_cast<int>(std::floor((position + TimeEpsilon) / s.Duration));
  const double t = std::clamp((position - cycle * s.Duration) / s.Duration, 0.0, 1.0);
  ShiftTo(s, cycle);
  const bool backward = s.Loop == LoopType::Yoyo && (cycle & 1) != 0;
  Apply(s, object, backward ? 1.0 - t : t);
  // Live is read again because a custom setter may have ended the tween.
  if (s.Live && s.OnUpdate) s.OnUpdate();
}

// A custom tween has no property to tell by, so its mode decides.
bool TweenManager::IsRotation(const Slot& s) {
  if (s.Field == Property::Custom) return s.ValueMode == Mode::Slerp;
  return s.Field == Property::Rotation || s.Field == Property::LocalRotation;
}

void TweenManager::Begin(Slot& s, SceneObject* object) {
  // Set before the getter runs: if that getter completes the tween, Finish doesn't call Begin a
  // second time.
  s.Started = true;
  if (s.ValueMode == Mode::None) return;
  if (IsRotation(s)) {
    s.StartRotation = ReadRotation(s, object);
    switch (s.ValueMode) {
    case Mode::Slerp:
      if (s.Relative) s.EndRotation = s.StartRotation * s.EndRotation;
      break;
    // Angles keep whole turns: a relative (0, 720, 0) spins twice, while the quaternion for it
    // amounts to no turn.
    case Mode::Euler:
      // Only a relative turn needs the angles themselves; an absolute one takes the short way.
      if (!s.Relative) s.ValueMode = Mode::Slerp;
      break;
    default:
      break;
    }
    return;
  }
  s.Start = ReadVector(s, object);
  if ((s.ValueMode == Mode::Lerp || s.ValueMode == Mode::Jump) && s.Relative) s.End += s.Start;
  // The step for incremental loops: from 0 to 10, cycle 1 runs from 10 to 20 and cycle 2 from 20
  // to 30.
  s.Change = s.End - s.Start;
}

void TweenManager::ShiftTo(Slot& s, int cycle) {
  if (s.Loop != LoopType::Incremental) {
    s.Cycle = cycle;
    return;
  }
  // One step per cycle, so a long frame that passes several still carries on from the right place.
  // Shakes and punches take the default: they return to their start and have nothing to carry
  // over.
  for (; s.Cycle < cycle; ++s.Cycle) {
    switch (s.ValueMode) {
    case Mode::Lerp:
    case Mode::Jump:
      s.Start = s.End;
      s.End += s.Change;
      break;
    case Mode::Slerp: {
      // The turn from start to end in the start's own frame; multiplied on the right, it repeats
      // that same turn from the new start.
      const glm::quat step = glm::inverse(s.StartRotation) * s.EndRotation;
      s.StartRotation = s.EndRotation;
      s.EndRotation = s.EndRotation * step;
      break;
    }
    case Mode::Euler:
      s.StartRotation = s.StartRotation * EulerRotation(s.EulerDegrees);
      break;
    default:
      break;
    }
  }
}

void TweenManager::Apply(Slot& s, SceneObject* object, double t) {
  const float raw = static_cast<float>(t);
  switch (s.ValueMode) {
  case Mode::None:
    break;
  case Mode::Lerp:
    WriteVector(s, object, glm::mix(s.Start, s.End, Evaluate(s.Curve, raw)));
    break;
  case Mode::Slerp:
    WriteRotation(s, object, Slerp(s.StartRotation, s.EndRotation, Evaluate(s.Curve, raw)));
    break;
  case Mode::Euler:
    // The angles are scaled before the quaternion is made, so a turn above 180 degrees is played
    // in full.
    WriteRotation(s, object, s.StartRotation * EulerRotation(s.EulerDegrees * Evaluate(s.Curve, raw)));
    break;
  case Mode::Jump: {
    const float eased = Evaluate(s.Curve, raw);
    glm::vec4 v = glm::mix(s.Start, s.End, eased);
    v.y += JumpArc(eased, s.JumpPower, s.Count);
    WriteVector(s, object, v);
    break;
  }
  case Mode::Shake:
  case Mode::Punch: {
    // Takes t before easing: SetEase has no effect on shakes and punches, whose offset functions
    // shape the motion.
    const glm::vec3 offset = s.ValueMode == Mode::Shake ? ShakeOffset(s, t) : PunchOffset(s, t);
    if (IsRotation(s))
      WriteRotation(s, object, s.StartRotation * EulerRotation(offset));
    else
      WriteVector(s, object, s.Start + glm::vec4(offset, 0.0f));
    break;
  }
  }
}

glm::vec3 TweenManager::ShakeOffset(const Slot& s, double t) const {
  const size_t segments = s.Points.size() - 1;
  const double u = std::clamp(t, 0.0, 1.0) * static_cast<double>(segments);
  // At t = 1, u equals `segments`; holding i one lower makes the fraction 1 and yields the last
  // point without reading past it. With 5 segments, t = 0.5 gives u = 2.5, halfway between points
  // 2 and 3.
  const size_t i = std::min(static_cast<size_t>(u), segments - 1);
  const float f = Evaluate(Ease::InOutSine, static_cast<float>(u - static_cast<double>(i)));
  return glm::mix(s.Points[i], s.Points[i + 1], f);
}

glm::vec3 TweenManager::PunchOffset(const Slot& s, double t) const {
  const float u = static_cast<float>(std::clamp(t, 0.0, 1.0));
  // Count half swings under a linear fade to zero. With Count 4 and elasticity 0.5, u = 0.125
  // gives 0.875 of the punch, and u = 0.375 gives -0.5 * 0.625 = -0.3125 of it.
  float swing = std::sin(std::numbers::pi_v<float> * static_cast<float>(s.Count) * u);
  if (swing < 0.0f) swing *= s.Elasticity;
  return glm::vec3(s.End) * (1.0f - u) * swing;
}

// `object` is touched for scene properties alone, so a custom tween doesn't need one.
// Three-component values leave w at 0.
glm::vec4 TweenManager::ReadVector(const Slot& s, SceneObject* object) const {
  switch (s.Field) {
  case Property::Custom:
    return s.Get();
  case Property::Position:
    return glm::vec4(object->Position(), 0.0f);
  case Property::LocalPosition:
    return glm::vec4(object->LocalPosition, 0.0f);
  case Property::LocalScale:
    return glm::vec4(object->LocalScale, 0.0f);
  case Property::Rotation:
  case Property::LocalRotation:
    break;
  }
  assert(false && "a rotation read as a vector");
  return glm::vec4(0.0f);
}

glm::quat TweenManager::ReadRotation(const Slot& s, SceneObject* object) const {
  switch (s.Field) {
  case Property::Custom:
    return UnpackTweenValue<glm::quat>(s.Get());
  case Property::Rotation:
    return object->Rotation();
  case Property::LocalRotation:
    return object->LocalRotation;
  default:
    break;
  }
  assert(false && "a vector read as a rotation");
  return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void TweenManager::WriteVector(const Slot& s, SceneObject* object, const glm::vec4& v) {
  switch (s.Field) {
  case Property::Custom:
    if (s.SetValue)
      s.SetValue(v.x);
    else
      s.Set(v);
    return;
  case Property::Position:
    object->SetPosition(glm::vec3(v));
    return;
  case Property::LocalPosition:
    object->LocalPosition = glm::vec3(v);
    return;
  case Property::LocalScale:
    object->LocalScale = glm::vec3(v);
    return;
  case Property::Rotation:
  case Property::LocalRotation:
    break;
  }
  assert(false && "a rotation written as a vector");
}

void TweenManager::WriteRotation(const Slot& s, SceneObject* object, const glm::quat& q) {
  switch (s.Field) {
  case Property::Custom:
    s.Set(PackTweenValue(q));
    return;
  case Property::Rotation:
    // A world rotation is the parent's times the local one, so the local one is the parent's
    // inverse times q. The parent is read at each write, which keeps the result right while the
    // parent turns.
    object->LocalRotation = object->Parent() ? glm::inverse(object->Parent()->Rotation()) * q : q;
    return;
  case Property::LocalRotation:
    object->LocalRotation = q;
    return;
  default:
    break;
  }
  assert(false && "a vector written as a rotation");
}

// Randomness

float TweenManager::Random01() {
  // 24 bits: the same float on every platform, unlike the standard distributions.
  return static_cast<float>(_random() >> 8) * (1.0f / 16777216.0f);
}

// Uniform over the sphere, since equal steps in z cover equal areas. Swapping the two draws would
// change the shakes that a given random state produces.
glm::vec3 TweenManager::RandomDirection() {
  const float z = Random01() * 2.0f - 1.0f;
  const float angle = Random01() * 2.0f * std::numbers::pi_v<float>;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

} // namespace engine
