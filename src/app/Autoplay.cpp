#include "app/Autoplay.h"

#include "app/StickFinger.h"

#include "engine/input/Input.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EX_GameManager.h"
#include "game/field/CarController.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"
#include "game/presentation/EX_UIManager.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <limits>
#include <optional>

namespace app {

namespace {

// Frames between two choices of the crop to go for: often enough to follow the field, rarely
// enough to stay cheap.
constexpr long AimEvery = 6;
// Where the cutter's middle sits ahead of the harvester's origin, world units.
constexpr float CutterAhead = 2.2f;
// World units a radian of turning is worth when choosing the next crop to go for, so crop ahead
// wins over crop beside.
constexpr float TurnCost = 4.0f;
// The harvester turns toward its heading by this share of the way per physics step, times the
// sideways push and the speed's share of the top speed.
constexpr float TurnShare = 0.01f;
constexpr int StepsPerAim = 5;
constexpr float PhysicsStep = 0.02f;
constexpr int Candidates = 72;

float Wrap(float radians) {
  while (radians > glm::pi<float>()) radians -= glm::two_pi<float>();
  while (radians < -glm::pi<float>()) radians += glm::two_pi<float>();
  return radians;
}

float YawOf(glm::vec3 v) { return std::atan2(v.x, v.z); }

// The radius of the harvester's tightest turn at top speed: a full sideways push leaves its heading
// about two thirds of a half turn ahead of it, and it closes TurnShare of that each physics step;
// with some margin for the time it takes to reach that rate.
float TurnRadius(const game::CarController& car) {
  const float radiansPerSecond = TurnShare * glm::two_pi<float>() / 3.0f / PhysicsStep;
  return 1.3f * car.CurrentMaxSpeed / radiansPerSecond;
}

bool RunEnded(const game::CarController& car, const game::EX_UIManager* ui) {
  return !car._canMove || (ui && ui->LevelEndKind >= 0);
}

// The standing cell the harvester should make for: near its cutter and little turning away, and
// outside both circles of its tightest turn (`turnRadius` round the points beside it), since the
// field camera turns with the harvester and a cell inside them would be circled for ever. None
// when every standing cell lies inside: driving straight on leaves the circles behind.
std::optional<glm::vec3> NextCrop(const game::FarmController& field, glm::vec3 cutter, glm::vec3 body, float headingYaw,
                                  float turnRadius) {
  const engine::Terrain* terrain = field.FieldTerrain();
  if (!terrain) return std::nullopt;
  const std::span<const int> standing = terrain->DetailLayer(0);
  const glm::vec2 half = terrain->CellSize() * 0.5f;
  const glm::vec2 right{std::cos(headingYaw), -std::sin(headingYaw)};
  const glm::vec2 at{body.x, body.z};
  const glm::vec2 leftCentre = at - right * turnRadius;
  const glm::vec2 rightCentre = at + right * turnRadius;
  float best = std::numeric_limits<float>::max();
  std::optional<glm::vec3> target;
  for (size_t i = 0; i < standing.size(); ++i) {
    if (standing[i] == 0) continue;
    const glm::vec3 point = field.CellPoint(static_cast<int>(i)) + glm::vec3(half.x, 0.0f, half.y);
    const glm::vec3 to{point.x - cutter.x, 0.0f, point.z - cutter.z};
    const float distance = glm::length(to);
    const glm::vec2 flat{point.x, point.z};
    if (glm::distance(flat, leftCentre) < turnRadius || glm::distance(flat, rightCentre) < turnRadius) continue;
    const float turn = distance > 0.0f ? std::abs(Wrap(YawOf(to) - headingYaw)) : 0.0f;
    const float cost = distance + TurnCost * turn;
    if (cost < best) {
      best = cost;
      target = point;
    }
  }
  return target;
}

// The stick push whose heading turns the harvester closest to `wantedYaw` by the next aim. A push
// that would reverse (y below -0.7) is never chosen, so the harvester keeps its speed.
glm::vec2 PushToward(const game::CarController& car, float headingYaw, float wantedYaw) {
  const float speedShare = car.CurrentMaxSpeed > 0.0f ? std::max(0.3f, car.CurrentSpeed() / car.CurrentMaxSpeed) : 1.0f;
  glm::vec2 bestPush{0.0f, 1.0f};
  float bestMiss = std::numeric_limits<float>::max();
  for (int k = 0; k < Candidates; ++k) {
    const float a = glm::two_pi<float>() * static_cast<float>(k) / Candidates;
    const glm::vec2 push{std::sin(a), std::cos(a)};
    if (push.y < -0.7f) continue;
    const float targetYaw = YawOf(car.HeadingFor(push));
    const float share = std::abs(push.x) * speedShare * TurnShare;
    float yaw = headingYaw;
    for (int s = 0; s < StepsPerAim; ++s) yaw += share * Wrap(targetYaw - yaw);
    // Ties go to the push that heads straight for the target.
    const float miss = std::abs(Wrap(wantedYaw - yaw)) + 1e-4f * std::abs(Wrap(wantedYaw - targetYaw));
    if (miss < bestMiss) {
      bestMiss = miss;
      bestPush = push;
    }
  }
  return bestPush;
}

} // namespace

bool RunAutoplay(GameHost& host, long maxFrames, AutoplayResult& result, std::string* error) {
  auto& engine = host.Engine();
  auto& input = engine.Input();
  auto& ui = engine.Ui();
  const auto* gm = engine.Scenes().FindObjectOfType<game::EX_GameManager>();
  game::FarmController* field = gm && !gm->isInBase && gm->CurrentFarm ? gm->CurrentFarm->CurrentFarmController() : nullptr;
  if (!field || !gm->_CarController || !field->Object().ActiveInHierarchy()) {
    if (error) *error = "autoplay: not in a field (enter one first)";
    return false;
  }
  if (input.QueuedPointerHeld()) {
    if (error) *error = "autoplay: the finger is already down (pointer up first)";
    return false;
  }
  const auto car = engine::RefOf(gm->_CarController);
  const auto fieldRef = engine::RefOf(field);
  const auto endPanel = engine::RefOf(game::EX_UIManager::Instance(engine.Services()));
  result = {};
  if (RunEnded(*car, endPanel.Get())) {
    result.Ended = true;
    return true;
  }
  engine::Joystick* stick = car->_joystick.Get();
  if (!stick || !stick->IsActiveAndEnabled()) {
    if (error) *error = "autoplay: the harvester's joystick is not showing";
    return false;
  }
  auto finger = StickFinger::Place(ui, *stick);
  if (!finger) {
    if (error) *error = "autoplay: no spot of the joystick's area is free of widgets";
    return false;
  }
  finger->Down(input);
  std::optional<glm::vec3> target;
  for (long frame = 0; frame < maxFrames; ++frame) {
    if (!car || !fieldRef) break; // the scene went away under the run
    const engine::SceneObject& body = car->Object();
    const glm::vec3 forward = body.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const float headingYaw = YawOf(forward);
    if (frame % AimEvery == 0)
      target = NextCrop(*fieldRef, body.Position() + forward * CutterAhead, body.Position(), headingYaw, TurnRadius(*car));
    // The push is worked out every frame: the field camera turns with the harvester, and the stick
    // steers relative to it.
    glm::vec2 push{0.0f, 1.0f};
    if (target) push = PushToward(*car, headingYaw, YawOf(*target - body.Position()));
    finger->Push(input, push);
    host.Frame();
    ++result.Frames;
    if (!car || RunEnded(*car, endPanel.Get())) {
      result.Ended = true;
      break;
    }
  }
  // The finger lifts at the next frame, as after the joystick command.
  finger->Lift(input);
  return true;
}

} // namespace app
