/*
 * Reads the intro's timeline into content.Cinematic as three separate tracks: camera keys, farmer
 * keys and events. Each track is checked for time order against the entry stored just before, so
 * entries must be appended in file order. Length relies on that order, taking the last entry of
 * each track as its latest. The farmer's keys are also held against the ground of content.Base,
 * which therefore has to be filled first.
 */
#include "game/content/CinematicDef.h"

#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"

#include <glm/glm.hpp>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace game {
namespace {

struct ActionName {
  std::string_view Name;
  CinematicAction Action;
};
// Maps the spelling used in the JSON to the action. A new action needs a row here to be callable,
// and the error text in ReadEvents lists the names by hand, so it has to be extended too.
constexpr ActionName ActionNames[] = {{"LookBack", CinematicAction::LookBack},
                                      {"PlayerToIdle", CinematicAction::PlayerToIdle},
                                      {"PlayerToThink", CinematicAction::PlayerToThink},
                                      {"ShowRenamePanel", CinematicAction::ShowRenamePanel}};

// A key's time: not before the start, and after the key before it.
float ReadKeyTime(const JsonReader& node, float previous, bool first) {
  const JsonReader time = node.Field("time");
  const float value = time.FloatAtLeast(0.0f);
  // Equal times are refused as well, so two neighbouring keys always have a time span above zero
  // between them: 0, 2, 2 fails at the third key. The first key skips the test, since a start at 0
  // would otherwise fail against the 0 passed as its previous time.
  if (!first && value <= previous)
    time.Fail(fmt::format("must come after the key before it ({}), got {}", previous, value));
  return value;
}

void ReadCamera(const JsonReader& camera, CinematicDef& def) {
  camera.ExpectObject({"fieldOfView", "keys"});
  const JsonReader fov = camera.Field("fieldOfView");
  def.FieldOfView = fov.FloatAbove(0.0f);
  if (def.FieldOfView >= 120.0f) fov.Fail(fmt::format("must be below 120, got {}", def.FieldOfView));
  const JsonReader keys = camera.Field("keys");
  // A path needs a start and an end.
  if (keys.Entries() < 2) keys.Fail(fmt::format("expected at least 2 keys, got {}", keys.Entries()));
  for (size_t k = 0; k < keys.Entries(); ++k) {
    const JsonReader node = keys.At(k);
    node.ExpectObject({"time", "position", "lookAt"});
    CinematicCameraKey key;
    // The k == 0 case keeps back() from being called on a list that is still empty.
    key.Time = ReadKeyTime(node, k == 0 ? 0.0f : def.CameraKeys.back().Time, k == 0);
    key.Position = node.Field("position").Vec3();
    const JsonReader lookAt = node.Field("lookAt");
    key.LookAt = lookAt.Vec3();
    // A camera looking at its own position has no view direction. The small tolerance also refuses
    // points so close that the direction would be unreliable.
    if (glm::length(key.LookAt - key.Position) < 1e-3f) lookAt.Fail("must differ from the position");
    def.CameraKeys.push_back(key);
  }
}

void ReadFarmer(const JsonReader& farmer, const BaseDef& base, CinematicDef& def) {
  farmer.ExpectObject({"keys"});
  const JsonReader keys = farmer.Field("keys");
  for (size_t k = 0; k < keys.Entries(); ++k) {
    const JsonReader node = keys.At(k);
    node.ExpectObject({"time", "position", "facing"});
    CinematicFarmerKey key;
    key.Time = ReadKeyTime(node, k == 0 ? 0.0f : def.FarmerKeys.back().Time, k == 0);
    const JsonReader position = node.Field("position");
    key.Position = position.Vec3();
    // The same strict bounds as for the farmer's start in base.json: on a ground 60 wide, x = 29.9
    // passes and x = 30 does not.
    if (std::abs(key.Position.x) >= base.GroundSize.x / 2 || std::abs(key.Position.z) >= base.GroundSize.y / 2)
      position.Fail("must stand on the ground");
    key.Facing = node.Field("facing").Float();
    def.FarmerKeys.push_back(key);
  }
}

void ReadEvents(const JsonReader& events, CinematicDef& def) {
  for (size_t e = 0; e < events.Entries(); ++e) {
    const JsonReader node = events.At(e);
    node.ExpectObject({"time", "call"});
    CinematicEvent event;
    const JsonReader time = node.Field("time");
    event.Time = time.FloatAtLeast(0.0f);
    // Unlike keys, events may share a time: 0, 3, 3 is accepted, and the two calls at 3 keep their
    // file order in the list.
    if (e > 0 && event.Time < def.Events.back().Time)
      time.Fail(
          fmt::format("must not come before the event before it ({}), got {}", def.Events.back().Time, event.Time));
    const JsonReader call = node.Field("call");
    const std::string name = call.String();
    const auto* found = std::find_if(std::begin(ActionNames), std::end(ActionNames),
                                     [&name](const ActionName& a) { return a.Name == name; });
    if (found == std::end(ActionNames))
      call.Fail(fmt::format("unknown action \"{}\" (LookBack, PlayerToIdle, PlayerToThink or ShowRenamePanel)", name));
    // The name panel ends the timeline: after it nothing would be seen, and without it the intro
    // could never end.
    if (!def.Events.empty() && def.Events.back().Action == CinematicAction::ShowRenamePanel)
      call.Fail("comes after ShowRenamePanel, which must be the last call");
    event.Action = found->Action;
    def.Events.push_back(event);
  }
  // The loop refuses whatever follows ShowRenamePanel, and this test requires it at the end.
  // Together they leave exactly one such call, in last place.
  if (def.Events.back().Action != CinematicAction::ShowRenamePanel)
    events.Fail("must end with a call of ShowRenamePanel, or the intro never asks for the farm's name");
}

} // namespace

// Compares only the last entry of each track. With last times of 8 for the camera, 6.5 for the
// farmer and 9 for the events, the answer is 9. Empty tracks are skipped, so a definition that was
// never filled has length 0.
float CinematicDef::Length() const {
  float end = 0.0f;
  if (!CameraKeys.empty()) end = std::max(end, CameraKeys.back().Time);
  if (!FarmerKeys.empty()) end = std::max(end, FarmerKeys.back().Time);
  if (!Events.empty()) end = std::max(end, Events.back().Time);
  return end;
}

void ReadCinematic(const JsonReader& file, GameContent& content) {
  file.ExpectObject({"camera", "farmer", "events"});
  CinematicDef& def = content.Cinematic;
  ReadCamera(file.Field("camera"), def);
  ReadFarmer(file.Field("farmer"), content.Base, def);
  ReadEvents(file.Field("events"), def);
}

} // namespace game
