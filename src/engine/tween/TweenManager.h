#pragma once
// The tweening engine: runs every tween once per frame, after the delayed calls. Durations and
// delays are seconds in the tween's time base (game time by default, or real time, unaffected by
// the time scale), measured from the frame the tween was made in: a 0.5 s tween made during a
// frame lands on its end value exactly 0.5 s of frame time later.
//
// Transform tweens are bound to their object; generic tweens take an optional target. Callbacks
// may create, complete and kill tweens freely; a tween made inside a callback first moves at the
// next update. Finished tweens go back to a pool, so steady running allocates nothing.
#include "engine/scene/SceneObject.h"
#include "engine/time/FrameTime.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenKey.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/TweenValue.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <random>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class TweenManager {
public:
  // Reads the clocks of the given frame time; it must outlive the manager.
  explicit TweenManager(const FrameTime& time);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Generic tween of any TweenValue: getter reads the start value when the tween starts, setter
  // receives every step. The UI and audio modules build their size, fade, fill and pitch tweens
  // on this, bound to their component.
  template <TweenValue T>
  Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
           T endValue, double duration, TweenTarget target = {}) {
    return CreateCustom(
        std::same_as<T, glm::quat>, [get = std::move(getter)] { return PackTweenValue(get()); },
        [set = std::move(setter)](const glm::vec4& v) { set(UnpackTweenValue<T>(v)); }, PackTweenValue(endValue),
        duration, std::move(target));
  }
  // A tween of no property: onUpdate receives the value counted from `from` to `to`.
  Tween Value(float from, float to, double duration, std::function<void(float)> onUpdate, TweenTarget target = {});
  // Calls `call` once after `seconds` in the given time base; a tween, so ids, tags, kill and
  // complete (which calls it at once) apply.
  Tween DelayedCall(double seconds, std::function<void()> call, TimeBase base, TweenTarget target = {});

  // World and local position.
  Tween Move(SceneObject& object, const glm::vec3& end, double duration);
  Tween LocalMove(SceneObject& object, const glm::vec3& end, double duration);
  // A straight move with `jumps` parabolic hops of height `power` along the y axis on top (world
  // y for Jump, the parent's y for LocalJump). The ease drives the whole path.
  Tween Jump(SceneObject& object, const glm::vec3& end, float power, int jumps, double duration);
  Tween LocalJump(SceneObject& object, const glm::vec3& end, float power, int jumps, double duration);
  // Euler degrees, applied yaw (y), then pitch (x), then roll (z). Absolute: the short way to that
  // orientation. Relative: turns by the angles themselves, so +360 about y is a full spin.
  Tween Rotate(SceneObject& object, const glm::vec3& eulerDegrees, double duration);
  Tween Rotate(SceneObject& object, const glm::quat& end, double duration);
  Tween LocalRotate(SceneObject& object, const glm::vec3& eulerDegrees, double duration);
  Tween LocalRotate(SceneObject& object, const glm::quat& end, double duration);
  // Local scale.
  Tween Scale(SceneObject& object, const glm::vec3& end, double duration);
  Tween Scale(SceneObject& object, float end, double duration);

  // Shakes about the value found at the start and ends exactly on it. Strength is units (position,
  // scale) or degrees (rotation) per axis; vibrato is direction changes per second; randomness
  // (0..180 degrees) how far each change strays from straight back; fadeOut shrinks the shake
  // toward the end. Shakes keep their own shape: the ease is ignored.
  Tween ShakePosition(SceneObject& object, double duration, const glm::vec3& strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
  Tween ShakePosition(SceneObject& object, double duration, float strength, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);
  Tween ShakeRotation(SceneObject& object, double duration, const glm::vec3& strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
  Tween ShakeRotation(SceneObject& object, double duration, float strength, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);
  Tween ShakeScale(SceneObject& object, double duration, const glm::vec3& strength, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);
  Tween ShakeScale(SceneObject& object, double duration, float strength, int vibrato = 10, float randomness = 90.0f,
                   bool fadeOut = true);
  // Springs toward start + punch and back, `vibrato` swings in all, dying out; elasticity (0..1)
  // is how far the back swings pass the start. Ends exactly on the start value.
  Tween PunchPosition(SceneObject& object, const glm::vec3& punch, double duration, int vibrato = 10,
                      float elasticity = 1.0f);
  Tween PunchRotation(SceneObject& object, const glm::vec3& punchDegrees, double duration, int vibrato = 10,
                      float elasticity = 1.0f);
  Tween PunchScale(SceneObject& object, const glm::vec3& punch, double duration, int vibrato = 10,
                   float elasticity = 1.0f);

  // By handle, by key (id or tag), or by target identity. Each returns how many tweens it ended,
  // and visits only the tweens of that key or target, however many others run.
  // Complete jumps to the end, firing OnUpdate, OnComplete and OnKill once; an endless loop ends
  // at the end of its current loop (a yoyo at the end of its current there-and-back).
  int Complete(Tween tween);
  int Complete(const TweenKey& key);
  int Complete(const SceneObject& target);
  int Complete(const Component& target);
  // Kill fires only OnKill, unless complete is set.
  int Kill(Tween tween, bool complete = false);
  int Kill(const TweenKey& key, bool complete = false);
  int Kill(const SceneObject& target, bool complete = false);
  int Kill(const Component& target, bool complete = false);
  bool IsTweening(Tween tween) const;
  bool IsTweening(const TweenKey& key) const;
  bool IsTweening(const SceneObject& target) const;
  bool IsTweening(const Component& target) const;
  // Tweens running or waiting out a delay.
  size_t TweenCount() const;
  // Drops every tween without a callback (shutdown, restart).
  void KillAll();

  // Shakes draw their directions from this generator; a fixed seed keeps runs identical.
  void SetRandomSeed(uint32_t seed) { _random.seed(seed); }

  // One step of every tween, at the clocks' current readings. Not re-entrant.
  void Update();

private:
  friend class Tween;

  enum class Mode : uint8_t { None, Lerp, Slerp, Euler, Jump, Shake, Punch };
  enum class Property : uint8_t { Custom, Position, LocalPosition, Rotation, LocalRotation, LocalScale };

  struct StoredKey {
    bool Set = false;
    TweenKey::Kind Kind = TweenKey::Kind::Number;
    int64_t Number = 0;
    const void* Identity = nullptr;
    std::string Text;
    void Assign(const TweenKey& key);
    bool Matches(const TweenKey& key) const;
  };

  // Tweens are indexed by target, by id and by tag: each slot sits in one chain per index, linked
  // in creation order, under the target's identity or the key's hash (a hash shared by two keys
  // only costs a comparison).
  enum Index : uint8_t { ByTarget, ById, ByTag, IndexCount };
  static constexpr uint32_t NoSlot = 0xffffffffu;
  struct Link {
    bool Linked = false;
    uint64_t Key = 0;
    uint32_t Prev = NoSlot;
    uint32_t Next = NoSlot;
  };
  struct Chain {
    uint32_t Head = NoSlot;
    uint32_t Tail = NoSlot;
  };

  struct Slot {
    uint32_t Generation = 1;
    uint64_t Sequence = 0; // creation order
    std::array<Link, IndexCount> Links;
    bool InUse = false;
    bool Live = false;
    bool Started = false;
    Mode ValueMode = Mode::None;
    Property Field = Property::Custom;
    TweenTarget Owner;
    TimeBase Base = TimeBase::Game;
    double CreatedAt = 0.0;
    double Delay = 0.0;
    double Duration = 0.0;
    int Loops = 1; // -1: without end
    LoopType Loop = LoopType::Restart;
    int Cycle = 0; // the loop last applied
    Ease Curve = DefaultEase;
    bool Relative = false;
    StoredKey Id;
    StoredKey Tag;
    // Vector values, or the punch; quaternion values apart.
    glm::vec4 Start{0.0f};
    glm::vec4 End{0.0f};
    glm::vec4 Change{0.0f};
    glm::quat StartRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat EndRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 EulerDegrees{0.0f};
    float JumpPower = 0.0f;
    int Count = 0; // jumps, or punch swings
    float Elasticity = 1.0f;
    // Shake waypoints as offsets from the start, first and last zero; made at creation.
    std::vector<glm::vec3> Points;
    std::function<glm::vec4()> Get;
    std::function<void(const glm::vec4&)> Set;
    // A value tween's receiver, kept as given: wrapped in Set it would need its own allocation.
    std::function<void(float)> SetValue;
    std::function<void()> OnUpdate;
    std::function<void()> OnComplete;
    std::function<void()> OnKill;
  };

  Tween CreateCustom(bool rotation, std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                     const glm::vec4& end, double duration, TweenTarget target);
  Slot& Allocate(Mode mode, Property property, TweenTarget target, double duration, Tween& handle);
  Tween CreateVector(SceneObject& object, Property property, Mode mode, const glm::vec4& end, double duration);
  Tween CreateRotation(SceneObject& object, Property property, Mode mode, const glm::quat& end,
                       const glm::vec3& eulerDegrees, double duration);
  Tween CreateShake(SceneObject& object, Property property, double duration, const glm::vec3& strength, int vibrato,
                    float randomness, bool fadeOut);
  Tween CreatePunch(SceneObject& object, Property property, const glm::vec3& punch, double duration, int vibrato,
                    float elasticity);

  Slot* Find(uint64_t id);
  const Slot* Find(uint64_t id) const;
  double Now(TimeBase base) const { return base == TimeBase::Game ? _time.Time : _time.UnscaledTime; }
  static bool IsRotation(const Slot& s);

  void Advance(Slot& s);
  void Begin(Slot& s, SceneObject* object);
  void ShiftTo(Slot& s, int cycle);
  void Apply(Slot& s, SceneObject* object, double t);
  glm::vec3 ShakeOffset(const Slot& s, double t) const;
  glm::vec3 PunchOffset(const Slot& s, double t) const;
  glm::vec4 ReadVector(const Slot& s, SceneObject* object) const;
  glm::quat ReadRotation(const Slot& s, SceneObject* object) const;
  void WriteVector(const Slot& s, SceneObject* object, const glm::vec4& v);
  void WriteRotation(const Slot& s, SceneObject* object, const glm::quat& q);

  static uint64_t KeyHash(const TweenKey& key);
  void LinkSlot(uint32_t index, Index which, uint64_t key);
  void UnlinkSlot(uint32_t index, Index which);
  void AssignKey(uint64_t id, Index which, const TweenKey& key);
  // Appends the handles of the chain under `key` to the scratch list.
  void Gather(Index which, uint64_t key);
  template <typename Match> int EndGathered(size_t from, Match&& match, bool complete);
  template <typename Match> bool AnyIn(Index which, uint64_t key, Match&& match) const;

  void Finish(Slot& s);
  // False when the tween was already over because its target is gone.
  bool Terminate(Slot& s, bool complete);
  void Drop(Slot& s);
  void Release(uint32_t index);

  float Random01();
  glm::vec3 RandomDirection();

  const FrameTime& _time;
  std::vector<std::unique_ptr<Slot>> _slots;
  std::vector<uint32_t> _free;
  // Slots in use in creation order, so a later tween of a property wins over an earlier one.
  std::vector<uint32_t> _order;
  uint64_t _nextSequence = 1;
  // The chain heads; their nodes come back to this pool when a chain empties, so steady running
  // allocates nothing.
  std::pmr::unsynchronized_pool_resource _indexMemory;
  std::array<std::pmr::unordered_map<uint64_t, Chain>, IndexCount> _chains{
      std::pmr::unordered_map<uint64_t, Chain>(&_indexMemory), std::pmr::unordered_map<uint64_t, Chain>(&_indexMemory),
      std::pmr::unordered_map<uint64_t, Chain>(&_indexMemory)};
  // Handles gathered by the calls ending tweens; a nested call gathers past the outer one's.
  std::vector<uint64_t> _gathered;
  bool _updating = false;
  // Callbacks running outside an update (from Complete or Kill): slots are not released meanwhile.
  int _callbackDepth = 0;
  std::mt19937 _random{0x7e3e11u};
};

} // namespace engine
