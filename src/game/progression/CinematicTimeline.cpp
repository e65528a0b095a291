#include "game/progression/CinematicTimeline.h"

#include "engine/render/Camera.h"
#include "engine/scene/Services.h"
#include "engine/time/FrameTime.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The segment of `keys` (sorted by Time) that holds `time`: the index of its first key, and how
// far through it time stands (0 to 1). Before the first key and after the last, the end key.
template <typename Key> std::pair<size_t, float> Segment(const std::vector<Key>& keys, float time) {
  if (keys.size() < 2 || time <= keys.front().Time) return {0, 0.0f};
  if (time >= keys.back().Time) return {keys.size() - 2, 1.0f};
  const auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.Time; });
  const size_t i = static_cast<size_t>(after - keys.begin()) - 1;
  return {i, (time - keys[i].Time) / (keys[i + 1].Time - keys[i].Time)};
}

// Catmull-Rom through p1 and p2, with p0 and p3 shaping the ends.
glm::vec3 CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float u) {
  const float u2 = u * u, u3 = u2 * u;
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

// The facing `t` of the way from `from` to `to`, turning the short way round.
float TurnBetween(float from, float to, float t) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return from + delta * t;
}

} // namespace

void CinematicTimeline::Start() {
  _length = Def.Length();
  _trigger = engine::RefOf(Object().GetComponent<engine::Animator>());
  if (auto* farmer = Farmer.Get()) _farmerAnimator = engine::RefOf(farmer->GetComponentInChildren<engine::Animator>());
}

void CinematicTimeline::Play() {
  _length = Def.Length();
  _time = 0.0f;
  _nextEvent = 0;
  _playing = true;
  Pose(0.0f);
}

void CinematicTimeline::JumpToEnd() {
  _length = Def.Length();
  _time = _length;
  _nextEvent = Def.Events.size();
  _playing = false;
  Pose(_length);
  if (auto* animator = _farmerAnimator.Get()) animator->SetFloat("Velocity", 0.0f);
}

void CinematicTimeline::Update() {
  if (auto* trigger = _trigger.Get(); trigger && trigger->ConsumeTrigger("Start")) Play();
  if (!_playing) return;
  _time = std::min(_length, _time + static_cast<float>(Services().Time().DeltaTime));
  Pose(_time);
  // An action may stop the timeline (a skip): the rest then waits for nothing.
  while (_playing && _nextEvent < Def.Events.size() && Def.Events[_nextEvent].Time <= _time)
    OnAction.Invoke(Def.Events[_nextEvent++].Action);
  if (_time >= _length) _playing = false;
}

void CinematicTimeline::Pose(float time) {
  PoseCamera(time);
  PoseFarmer(time);
}

void CinematicTimeline::PoseCamera(float time) {
  engine::SceneObject* camera = Camera.Get();
  const auto& keys = Def.CameraKeys;
  if (!camera || keys.empty()) return;
  const auto [i, u] = Segment(keys, time);
  const size_t j = std::min(i + 1, keys.size() - 1);
  const auto& k0 = keys[i > 0 ? i - 1 : i];
  const auto& k3 = keys[std::min(j + 1, keys.size() - 1)];
  const glm::vec3 position = CatmullRom(k0.Position, keys[i].Position, keys[j].Position, k3.Position, u);
  const glm::vec3 target = CatmullRom(k0.LookAt, keys[i].LookAt, keys[j].LookAt, k3.LookAt, u);
  camera->LocalPosition = position;
  glm::vec3 look = target - position;
  if (glm::length(look) < 1e-4f) return;
  look = glm::normalize(look);
  // Straight down has no up of its own: the screen's top then points north.
  const glm::vec3 up = std::abs(look.y) > 0.999f ? glm::vec3(0.0f, 0.0f, -1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  camera->LocalRotation = glm::quatLookAt(look, up);
}

void CinematicTimeline::PoseFarmer(float time) {
  engine::SceneObject* farmer = Farmer.Get();
  const auto& keys = Def.FarmerKeys;
  if (!farmer || keys.empty()) return;
  const auto [i, u] = Segment(keys, time);
  const size_t j = std::min(i + 1, keys.size() - 1);
  farmer->LocalPosition = glm::mix(keys[i].Position, keys[j].Position, u);
  farmer->LocalRotation = Yaw(TurnBetween(keys[i].Facing, keys[j].Facing, u));
  // Walking only within a moving segment; still before the first key and after the last.
  float speed = 0.0f;
  if (j > i && u > 0.0f && u < 1.0f)
    speed = glm::length(keys[j].Position - keys[i].Position) / (keys[j].Time - keys[i].Time);
  if (auto* animator = _farmerAnimator.Get()) animator->SetFloat("Velocity", speed);
}

} // namespace game
