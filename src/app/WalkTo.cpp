/*
 * Walks the farmer to a scene object by pushing the on-screen joystick, as a player would. Survey
 * flattens the colliders into x-z footprints once, Grid marks the cells where the farmer fits and
 * those that count as arrival, and Plan finds a shortest path and reduces it to corners. WalkTo
 * then steers at one waypoint after another, one host frame at a time, and plans again with more
 * room when progress stalls. Checks that fail before the finger goes down return a reason and zero
 * frames; an empty error means arrival.
 */
#include "app/WalkTo.h"

#include "app/StickFinger.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EX_GameManager.h"
#include "game/progression/PlayerController.h"
#include "game/progression/ProgressionBuilder.h"
#include "game/services/EventManager.h"

#include <glm/gtc/quaternion.hpp>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <queue>
#include <vector>

namespace app {

namespace {

// 3600 frames, the 60 s named in the error message.
constexpr long BoundFrames = 60L * GameHost::FramesPerSecond;
constexpr float CellSize = 0.5f;
// Room kept between the farmer's body and a solid footprint on a planned path.
constexpr float Clearance = 0.15f;
// Stalls raise the clearance from 0.15 in steps of 0.1 up to this, so it is reached after about
// four of them.
constexpr float MaxClearance = 0.55f;
// For a target without triggers: the largest gap between the edge of the farmer's body and the
// target that still counts as arrived.
constexpr float NearReach = 1.0f;
// Frames between two checks of the farmer's progress, and the way it must have made meanwhile.
constexpr int ProgressFrames = 30;
// Less than 0.3 units in 30 frames, or 0.6 units a second, counts as stuck.
constexpr float ProgressDistance = 0.3f;
// How far past the stick's centre the finger goes, in radii: any push walks at full speed.
constexpr float PushRadii = 0.8f;
// Cells along one side, which bounds the grid to 200 by 200 world units.
constexpr int MaxCells = 400;

// A collider's footprint in world x-z.
struct Footprint {
  bool Circle = false;
  glm::vec2 Centre{0.0f};
  glm::vec2 U{1.0f, 0.0f}, V{0.0f, 1.0f}; // unit axes of a box
  glm::vec2 Half{0.0f};                   // of a box, along U and V
  float Radius = 0.0f;                    // of a circle

  // Distance from p to the footprint's outline; 0 inside.
  float Distance(glm::vec2 p) const {
    const glm::vec2 d = p - Centre;
    if (Circle) return std::max(glm::length(d) - Radius, 0.0f);
    // How far p lies beyond the box along each axis, zero where it is within. With Half (2, 1) and
    // p at (5, 5) along the axes this is (3, 4), a distance of 5.
    const glm::vec2 out{std::max(std::abs(glm::dot(d, U)) - Half.x, 0.0f),
                        std::max(std::abs(glm::dot(d, V)) - Half.y, 0.0f)};
    return glm::length(out);
  }
  bool Inside(glm::vec2 p) const {
    const glm::vec2 d = p - Centre;
    if (Circle) return glm::length(d) <= Radius;
    return std::abs(glm::dot(d, U)) <= Half.x && std::abs(glm::dot(d, V)) <= Half.y;
  }
  // Radius of a circle round Centre that holds the whole footprint at any rotation; a box with
  // Half (3, 4) gives 5.
  float Reach() const { return Circle ? Radius : glm::length(Half); }
};

glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

std::optional<Footprint> FootprintOf(const engine::Collider& collider) {
  const glm::mat4 world = collider.Object().LocalToWorld();
  Footprint f;
  // The 1 in the fourth place makes this a point, moved by the object's position. The axes below
  // use 0, so they carry only rotation and scale, and their lengths are the scale on the ground.
  f.Centre = Flat(glm::vec3(world * glm::vec4(collider.Offset().x, 0.0f, collider.Offset().z, 1.0f)));
  const glm::vec2 u = Flat(glm::vec3(world * glm::vec4(1, 0, 0, 0)));
  const glm::vec2 v = Flat(glm::vec3(world * glm::vec4(0, 0, 1, 0)));
  if (const auto* circle = dynamic_cast<const engine::CircleCollider*>(&collider)) {
    f.Circle = true;
    // A circle stays a circle under uneven scale: the larger of the two factors is used, so scales
    // 1 and 2 double the radius.
    f.Radius = circle->Radius() * std::max(glm::length(u), glm::length(v));
    return f;
  }
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
    // An axis with no length on the ground cannot be normalized, so such a box gives no footprint
    // and Survey passes over it.
    if (glm::length(u) <= 0.0f || glm::length(v) <= 0.0f) return std::nullopt;
    f.U = glm::normalize(u);
    f.V = glm::normalize(v);
    f.Half = {box->Size().x * 0.5f * glm::length(u), box->Size().z * 0.5f * glm::length(v)};
    return f;
  }
  return std::nullopt;
}

bool IsAtOrBelow(const engine::SceneObject& object, const engine::SceneObject& root) {
  for (const engine::SceneObject* o = &object; o != nullptr; o = o->Parent())
    if (o == &root) return true;
  return false;
}

// What blocks the farmer, and where it is bound for.
struct Place {
  std::vector<Footprint> Solids;
  std::vector<Footprint> Volumes;    // the target's triggers
  std::vector<Footprint> TargetBody; // the target's own solid footprints
  glm::vec2 TargetPoint{0.0f};

  bool Arrived(glm::vec2 farmer) const {
    // With triggers, the farmer's centre must be inside one of them; being close to the target's
    // body is then not enough.
    if (!Volumes.empty())
      return std::any_of(Volumes.begin(), Volumes.end(), [&](const Footprint& v) { return v.Inside(farmer); });
    return ReachDistance(farmer) <= NearReach;
  }
  // How far the farmer's body is from the target without volumes.
  float ReachDistance(glm::vec2 farmer) const {
    // Measured from the edge of the farmer's body, so it goes negative when the target point lies
    // within that radius.
    float best = glm::distance(farmer, TargetPoint) - game::FarmerRadius;
    for (const Footprint& f : TargetBody) best = std::min(best, f.Distance(farmer) - game::FarmerRadius);
    return best;
  }
};

Place Survey(const engine::Scene& scene, const engine::SceneObject& target, const engine::SceneObject& farmer) {
  Place place;
  place.TargetPoint = Flat(target.Position());
  for (engine::Collider* collider : scene.FindObjectsOfType<engine::Collider>()) {
    // The farmer's own colliders are left out, or the farmer would stand in an obstacle of its own
    // making.
    if (!collider->IsActiveAndEnabled() || !collider->IsInWorld() || IsAtOrBelow(collider->Object(), farmer)) continue;
    const auto footprint = FootprintOf(*collider);
    if (!footprint) continue;
    const bool ofTarget = IsAtOrBelow(collider->Object(), target);
    // Triggers do not block the way; those of the target say where to arrive, and the others are
    // dropped.
    if (collider->IsTrigger()) {
      if (ofTarget) place.Volumes.push_back(*footprint);
      continue;
    }
    // Whatever moves (the harvester, a wagon) is not part of the map.
    if (const engine::Rigidbody* body = collider->AttachedRigidbody();
        body && body->Type() != engine::RigidbodyType::Static)
      continue;
    place.Solids.push_back(*footprint);
    // The target's solid parts are kept in both lists: the path must go round them, yet closeness
    // to them counts as arrival.
    if (ofTarget) place.TargetBody.push_back(*footprint);
  }
  return place;
}

// A grid over the ground around the farmer, the target and every solid footprint.
class Grid {
public:
  Grid(const Place& place, glm::vec2 from, float clearance) {
    glm::vec2 lo = glm::min(from, place.TargetPoint), hi = glm::max(from, place.TargetPoint);
    for (const Footprint& f : place.Solids) {
      lo = glm::min(lo, f.Centre - glm::vec2(f.Reach()));
      hi = glm::max(hi, f.Centre + glm::vec2(f.Reach()));
    }
    for (const Footprint& f : place.Volumes) {
      lo = glm::min(lo, f.Centre - glm::vec2(f.Reach()));
      hi = glm::max(hi, f.Centre + glm::vec2(f.Reach()));
    }
    // Two spare cells on the low side and at least two on the high side leave a way round the
    // outermost footprints. An extent of 3.2 units needs 7 cells, so the side gets 11.
    _origin = lo - glm::vec2(2.0f * CellSize);
    _w = std::min(MaxCells, static_cast<int>(std::ceil((hi.x - lo.x) / CellSize)) + 4);
    _h = std::min(MaxCells, static_cast<int>(std::ceil((hi.y - lo.y) / CellSize)) + 4);
    _blocked.assign(static_cast<size_t>(_w * _h), false);
    _goal.assign(static_cast<size_t>(_w * _h), false);
    // Each footprint marks only the cells its reach can touch.
    const float keep = game::FarmerRadius + clearance;
    for (const Footprint& f : place.Solids) {
      // These are cell indices, unlike the world corners of the same names above. CellOf clamps
      // them, so the loops stay inside the grid.
      const glm::ivec2 lo = CellOf(f.Centre - glm::vec2(f.Reach() + keep));
      const glm::ivec2 hi = CellOf(f.Centre + glm::vec2(f.Reach() + keep));
      for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x)
          if (f.Distance(Centre(x, y)) <= keep) _blocked[Index(x, y)] = true;
    }
    // For a target reached by closeness, goal cells form a ring round its body: farther off than
    // the clearance, but no more than NearReach from the farmer's edge.
    for (int y = 0; y < _h; ++y)
      for (int x = 0; x < _w; ++x) _goal[Index(x, y)] = !_blocked[Index(x, y)] && place.Arrived(Centre(x, y));
  }

  glm::vec2 Centre(int x, int y) const { return _origin + (glm::vec2(x, y) + 0.5f) * CellSize; }
  glm::ivec2 CellOf(glm::vec2 p) const {
    const glm::ivec2 c = glm::ivec2(glm::floor((p - _origin) / CellSize));
    // A point outside the grid is taken as the nearest edge cell, so the index is valid for any
    // position.
    return glm::clamp(c, glm::ivec2(0), glm::ivec2(_w - 1, _h - 1));
  }
  bool Blocked(glm::vec2 p) const {
    const glm::ivec2 c = CellOf(p);
    return _blocked[Index(c.x, c.y)];
  }

  // Waypoints from `from` to the nearest goal cell, with the corners line of sight allows cut;
  // empty when there is no way.
  std::vector<glm::vec2> Plan(glm::vec2 from) const {
    // Dijkstra's search, with costs in cells. The start cell is not tested for being blocked, so a
    // farmer pressed against a wall can still plan a way out.
    const glm::ivec2 start = CellOf(from);
    const size_t n = _blocked.size();
    std::vector<float> cost(n, std::numeric_limits<float>::infinity());
    std::vector<int> previous(n, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const int first = static_cast<int>(Index(start.x, start.y));
    cost[first] = 0.0f;
    open.push({0.0f, first});
    int reached = -1;
    while (!open.empty()) {
      const auto [c, at] = open.top();
      open.pop();
      // A cell is queued again each time a cheaper way to it is found; the older, dearer entries
      // are skipped here.
      if (c > cost[at]) continue;
      // Tested when a cell leaves the queue, not when it enters: only then is its cost final,
      // which makes the first goal found the nearest.
      if (_goal[at]) {
        reached = at;
        break;
      }
      const int x = at % _w, y = at / _w;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          if ((dx == 0 && dy == 0) || !Free(x + dx, y + dy)) continue;
          // No corner cutting past a blocked cell.
          if (dx != 0 && dy != 0 && (!Free(x + dx, y) || !Free(x, y + dy))) continue;
          const int next = static_cast<int>(Index(x + dx, y + dy));
          const float step = (dx != 0 && dy != 0) ? 1.41421356f : 1.0f;
          if (c + step < cost[next]) {
            cost[next] = c + step;
            previous[next] = at;
            open.push({c + step, next});
          }
        }
    }
    if (reached < 0) return {};
    std::vector<glm::vec2> cells;
    // Follows the links back from the goal and leaves out the start cell, where the farmer already
    // is.
    for (int at = reached; at >= 0 && at != first; at = previous[at]) cells.push_back(Centre(at % _w, at / _w));
    std::reverse(cells.begin(), cells.end());
    // When the start cell is itself the goal, its centre is returned, because an empty result
    // means there is no way.
    if (cells.empty()) cells.push_back(Centre(start.x, start.y));
    // Keep only the corners: from each kept point, the farthest one in plain sight.
    std::vector<glm::vec2> waypoints;
    glm::vec2 at = from;
    size_t i = 0;
    while (i < cells.size()) {
      // If no later cell is in sight the next one is kept anyway, so each round moves on by at
      // least one cell.
      size_t farthest = i;
      for (size_t j = cells.size(); j-- > i;)
        if (Clear(at, cells[j])) {
          farthest = j;
          break;
        }
      waypoints.push_back(cells[farthest]);
      at = cells[farthest];
      i = farthest + 1;
    }
    return waypoints;
  }

private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y * _w + x); }
  bool Free(int x, int y) const { return x >= 0 && y >= 0 && x < _w && y < _h && !_blocked[Index(x, y)]; }
  bool Clear(glm::vec2 a, glm::vec2 b) const {
    const float length = glm::distance(a, b);
    // Samples are at most an eighth of a unit apart, so a length of 1 takes 8. Point a itself is
    // not tested, which lets a line start from a blocked cell.
    const int samples = std::max(1, static_cast<int>(std::ceil(length / (CellSize * 0.25f))));
    for (int s = 1; s <= samples; ++s)
      if (Blocked(glm::mix(a, b, static_cast<float>(s) / samples))) return false;
    return true;
  }

  glm::vec2 _origin{0.0f};
  int _w = 0, _h = 0;
  std::vector<bool> _blocked, _goal;
};

std::string Point(glm::vec2 p) { return fmt::format("({:.1f}, {:.1f})", p.x, p.y); }

} // namespace

WalkOutcome WalkTo(GameHost& host, const std::string& path) {
  engine::Engine& engine = host.Engine();
  const engine::Scene* scene = engine.Scenes().ActiveScene();
  engine::SceneObject* target = scene ? scene->FindPath(path) : nullptr;
  if (target == nullptr) return {0, "nothing at " + path};
  if (!target->ActiveInHierarchy()) return {0, path + " is hidden"};

  auto* gm = engine.Scenes().FindObjectOfType<game::EX_GameManager>();
  auto* player = engine.Scenes().FindObjectOfType<game::PlayerController>();
  if (gm == nullptr || player == nullptr || !gm->isInBase || !player->IsActiveAndEnabled())
    return {0, "the farmer is not walking the base"};
  if (!player->_canMove) return {0, "the farmer is held still (a page or panel is open)"};
  if (auto* events = engine.Scenes().FindObjectOfType<game::EventManager>(); events && !events->IsEventSystemEnabled())
    return {0, "input is switched off"};
  engine::Joystick* stick = player->_joystick.Get();
  if (stick == nullptr || !stick->IsActiveAndEnabled()) return {0, "no joystick is showing"};
  engine::Input& input = engine.Input();
  // The walk needs the one pointer for itself, so a finger that is already down is refused.
  if (input.QueuedPointerHeld()) return {0, "the finger is already down (pointer up first)"};
  auto finger = StickFinger::Place(engine.Ui(), *stick);
  if (!finger) return {0, "no spot of the joystick's area is free of widgets"};

  engine::SceneObject& farmer = player->Object();
  const Place place = Survey(*scene, *target, farmer);
  const auto here = [&] { return Flat(farmer.Position()); };
  // Already there: success with no frame run and the finger never put down.
  if (place.Arrived(here())) return {0, {}};

  // One grid for each room kept from the footprints, built when first needed.
  float clearance = Clearance;
  const Grid tight(place, here(), Clearance);
  std::optional<Grid> roomy;
  std::vector<glm::vec2> waypoints = tight.Plan(here());
  if (waypoints.empty()) return {0, fmt::format("no way from {} to {}", Point(here()), path)};

  // Frames can destroy either object, so the loop checks these references before it uses the
  // farmer's position again.
  const auto targetRef = target->SelfRef();
  const auto farmerRef = farmer.SelfRef();
  finger->Down(input);
  size_t next = 0;
  glm::vec2 lastCheck = here();
  long frames = 0;
  std::string error;
  while (true) {
    if (!targetRef || !farmerRef) {
      error = "the target or the farmer went away on the way";
      break;
    }
    // Comes before the time limit, so arriving on the very last frame still counts.
    if (place.Arrived(here())) break;
    if (frames >= BoundFrames) {
      error = fmt::format("did not reach {} within 60 s (stopped at {})", path, Point(here()));
      break;
    }
    if (frames > 0 && frames % ProgressFrames == 0) {
      if (glm::distance(here(), lastCheck) < ProgressDistance) {
        // Caught on a corner: plan again from here, keeping a little more room.
        if (clearance < MaxClearance) {
          clearance = std::min(clearance + 0.1f, MaxClearance);
          roomy.emplace(place, here(), clearance);
        }
        // Always built by now: clearance starts below its maximum, so the first stall made a grid.
        // Later stalls at the maximum reuse the last one.
        auto replanned = roomy->Plan(here());
        // More room can close a narrow gap, so the tight grid is the fallback. If that fails too,
        // the old waypoints stay in use.
        if (replanned.empty()) replanned = tight.Plan(here());
        if (!replanned.empty()) {
          waypoints = std::move(replanned);
          next = 0;
        }
      }
      lastCheck = here();
    }
    while (next + 1 < waypoints.size() && glm::distance(here(), waypoints[next]) < CellSize) ++next;
    // The last waypoint is never skipped, so next stays a valid index and the farmer keeps heading
    // for it until Arrived says so.
    const glm::vec2 toward = waypoints[next] - here();
    if (glm::length(toward) > 1e-4f) {
      // The stick push whose walk heads that way, undoing the controller's turn by the camera's yaw.
      const engine::Camera* camera = engine::Camera::Main(engine.Services().RenderRegistry());
      const float yaw = camera ? game::PlayerController::CameraYaw(camera->Forward()) : 0.0f;
      const glm::vec2 w = glm::normalize(toward);
      const glm::vec3 command = glm::angleAxis(glm::radians(-yaw), glm::vec3(0, 1, 0)) * glm::vec3(w.x, 0.0f, w.y);
      // The stick's x runs against the world's at zero yaw: heading for +x gives a push of (-1,
      // 0), which PushRadii shortens to (-0.8, 0).
      const glm::vec2 push{-command.x, command.z};
      finger->Push(input, push * PushRadii);
    }
    // Runs after the push is queued, so this frame can act on it; the next round judges the
    // position it leaves.
    host.Frame();
    ++frames;
  }
  // Lifts only a finger that is still down. The move is queued, so it takes effect in the caller's
  // next frame and is not in the count.
  if (input.QueuedPointerHeld()) finger->Lift(input);
  return {frames, error};
}

} // namespace app
