/*
 * Reads and writes single keys of the engine's store, and gathers the running game into one JSON
 * object. Get and Set work on the store directly, without running a frame. GameState writes the
 * host's and engine's own entries first, then passes the same object on for the game to add to.
 */
#include "app/StateCommands.h"

#include "app/CommandArguments.h"

#include "engine/time/DateTime.h"
#include "game/scene/GameStateReport.h"

#include <variant>

namespace app::commands {

using nlohmann::json;

json Get(CommandCall& call) {
  const std::string& key = call.Arg(0);
  auto& store = call.Engine().Store();
  json value;
  if (call.ArgCount() == 1) {
    // No kind named: whatever is stored, or null.
    if (const auto* stored = store.Find(key)) std::visit([&](const auto& v) { value = v; }, *stored);
    return {{"ok", true}, {"key", key}, {"value", value}};
  }
  // With a kind named, a missing key answers that kind's default (0, 0.0 or empty text), where the
  // form without a kind answers null.
  const std::string& kind = call.Arg(1);
  if (kind == "int") value = store.GetInt(key, 0);
  else if (kind == "float") value = store.GetFloat(key, 0.0f);
  else if (kind == "text") value = store.GetString(key, "");
  else call.RefuseShape();
  return {{"ok", true}, {"key", key}, {"value", value}};
}

json Set(CommandCall& call) {
  auto& store = call.Engine().Store();
  const std::string& key = call.Arg(0);
  const std::string& kind = call.Arg(1);
  const std::string& text = call.Arg(2);
  if (key.empty()) throw CommandError("set: the key is empty");
  // An int is parsed as 32 bits, and parsing comes before the setter is called. Text is passed on
  // just as given.
  if (kind == "int") store.SetInt(key, ParseNumber<int32_t>(text, "integer"));
  else if (kind == "float") store.SetFloat(key, ParseNumber<float>(text, "float"));
  else if (kind == "text") store.SetString(key, text);
  else call.RefuseShape();
  return Ok();
}

json State(CommandCall& call) { return {{"ok", true}, {"state", GameState(call.Host)}}; }

json GameState(GameHost& host) {
  auto& engine = host.Engine();
  json state;
  const engine::Scene* scene = engine.Scenes().ActiveScene();
  // Without an active scene both entries are still there, as -1 and an empty name.
  state["scene"] = {{"buildIndex", scene ? scene->BuildIndex() : -1}, {"name", scene ? scene->Name() : ""}};
  state["clock"] = engine::FormatStamp(host.Clock().Now());
  state["frame"] = engine.Time().FrameCount;
  const engine::StoreHealth& store = engine.Store().Health();
  // The error entry exists only when the store is not Ok.
  state["store"] = store.Ok ? json{{"ok", true}} : json{{"ok", false}, {"error", store.Error}};

  game::ReportGameState({engine.Services(), scene, host.Assets()}, state);
  return state;
}

} // namespace app::commands
