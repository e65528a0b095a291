#include "app/AutomationDriver.h"

#include "app/Autoplay.h"
#include "app/StickFinger.h"
#include "app/WalkTo.h"
#include "app/WidgetList.h"

#include "engine/input/Input.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiSystem.h"
#include "game/scene/GameStateReport.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <istream>
#include <ostream>
#include <stdexcept>

namespace app {

namespace {

using nlohmann::json;

struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

constexpr long MaxFramesPerCommand = 60L * 60 * 60 * 24; // a day of game time

template <typename T>
T ParseNumber(const std::string& text, const char* what) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || ptr != end) throw CommandError(std::string("bad ") + what + ": \"" + text + "\"");
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) throw CommandError(std::string("bad ") + what + ": \"" + text + "\"");
  return value;
}

// Frames of a span of seconds, round(S × 60): `wait 0.5` is 30 frames.
long FramesOf(const std::string& text) {
  const double seconds = ParseNumber<double>(text, "seconds");
  const double frames = std::round(seconds * GameHost::FramesPerSecond);
  if (seconds < 0 || frames > static_cast<double>(MaxFramesPerCommand)) throw CommandError("seconds out of range: " + text);
  return static_cast<long>(frames);
}

void Expect(const std::vector<std::string>& words, size_t count, const char* usage) {
  if (words.size() != count) throw CommandError(std::string("usage: ") + usage);
}

json Ok() { return json{{"ok", true}}; }

engine::SceneObject& WidgetAt(engine::Engine& engine, const std::string& command, const std::string& path) {
  engine::SceneObject* widget = engine.Ui().FindWidget(path);
  if (widget == nullptr) throw CommandError(command + ": nothing at " + path);
  return *widget;
}

} // namespace

std::vector<std::string> SplitCommand(std::string_view line, std::string* error) {
  // A NUL would cut a word short where the system reads it as a C string.
  if (line.find('\0') != std::string_view::npos) {
    if (error) *error = "the line holds a NUL byte";
    return {};
  }
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        if (error) *error = "unterminated quote";
        return {};
      }
      words.emplace_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
      words.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

void AutomationDriver::RunFrames(long count) {
  for (long i = 0; i < count; ++i) _host.Frame();
}

std::string AutomationDriver::Execute(std::string_view line) {
  std::string splitError;
  const auto words = SplitCommand(line, &splitError);
  json answer;
  if (!splitError.empty()) {
    answer = {{"ok", false}, {"error", splitError}};
  } else if (words.empty()) {
    return {};
  } else {
    try {
      answer = Dispatch(words);
    } catch (const CommandError& e) {
      answer = {{"ok", false}, {"error", e.what()}};
    }
  }
  // Until a commit succeeds again, every answer says the progress is not being saved.
  if (const engine::StoreHealth& health = _host.Engine().Store().Health(); !health.Ok)
    answer["storeError"] = health.Error;
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

json AutomationDriver::Dispatch(const std::vector<std::string>& words) {
  const std::string& command = words[0];
  auto& engine = _host.Engine();

  if (command == "frames") {
    Expect(words, 2, "frames N");
    const long n = ParseNumber<long>(words[1], "frame count");
    if (n < 0 || n > MaxFramesPerCommand) throw CommandError("frame count out of range: " + words[1]);
    RunFrames(n);
    return {{"ok", true}, {"frames", n}};
  }
  if (command == "wait") {
    Expect(words, 2, "wait SECONDS");
    const long frames = FramesOf(words[1]);
    RunFrames(frames);
    return {{"ok", true}, {"frames", frames}};
  }
  if (command == "clock") {
    if (!_host.Settings().Headless) throw CommandError("clock: only a headless run has a virtual clock");
    auto& clock = _host.VirtualClock();
    if (words.size() == 2 && words[1].size() > 1 && words[1][0] == '+') {
      const double seconds = ParseNumber<double>(words[1].substr(1), "seconds");
      if (seconds < 0) throw CommandError("clock: time only moves forward (clock set goes back): " + words[1]);
      // FromSeconds stops at the tick range, so a huge span still compares as too far.
      const engine::TimeSpan span = engine::TimeSpan::FromSeconds(seconds);
      if (span.Ticks > engine::VirtualClock::LastMoment.Ticks - clock.Now().Ticks)
        throw CommandError("clock: " + words[1] + " would pass the year 9999");
      clock.Advance(span);
    } else if (words.size() == 3 && words[1] == "set") {
      auto moment = engine::ParseStamp(words[2]);
      if (!moment) throw CommandError("clock set needs \"yyyy-MM-dd HH:mm:ss\", got \"" + words[2] + "\"");
      if (!engine::VirtualClock::InRange(*moment))
        throw CommandError("clock set: " + words[2] + " is outside the years 1970 to 9999");
      clock.Set(*moment);
    } else {
      throw CommandError("usage: clock +SECONDS | clock set \"yyyy-MM-dd HH:mm:ss\"");
    }
    return {{"ok", true}, {"value", engine::FormatStamp(clock.Now())}};
  }
  if (command == "key") {
    Expect(words, 3, "key NAME down|up");
    auto key = engine::ParseKey(words[1]);
    if (!key) throw CommandError("unknown key: " + words[1]);
    if (words[2] != "down" && words[2] != "up") throw CommandError("usage: key NAME down|up");
    engine.Input().QueueKey(*key, words[2] == "down");
    return Ok();
  }
  if (command == "pointer") {
    // Queued like keys: the finger moves at the next frame.
    auto& input = engine.Input();
    const bool positioned = words.size() == 4;
    if ((words.size() != 2 && !positioned) || (words[1] != "down" && words[1] != "move" && words[1] != "up") ||
        (!positioned && words[1] != "up"))
      throw CommandError("usage: pointer down X Y | pointer move X Y | pointer up [X Y]");
    // One finger: it must be up to go down and down to come up.
    if (words[1] == "down" && input.QueuedPointerHeld()) throw CommandError("pointer down: the finger is already down");
    if (words[1] == "up" && !input.QueuedPointerHeld()) throw CommandError("pointer up: no finger is down");
    glm::vec2 at = input.QueuedPointerPosition();
    if (positioned) at = {ParseNumber<float>(words[2], "x"), ParseNumber<float>(words[3], "y")};
    const auto phase = words[1] == "down" ? engine::PointerPhase::Down
                       : words[1] == "up" ? engine::PointerPhase::Up
                                          : engine::PointerPhase::Move;
    input.QueuePointer(phase, at.x, at.y);
    return Ok();
  }
  if (command == "joystick") {
    Expect(words, 4, "joystick X Y SECONDS");
    const float x = ParseNumber<float>(words[1], "x");
    const float y = ParseNumber<float>(words[2], "y");
    const long frames = FramesOf(words[3]);
    if (std::abs(x) > 10.0f || std::abs(y) > 10.0f) throw CommandError("joystick push out of range (at most 10 radii)");
    auto& input = engine.Input();
    auto& ui = engine.Ui();
    if (input.QueuedPointerHeld()) throw CommandError("joystick: the finger is already down (pointer up first)");
    engine::Joystick* found = nullptr;
    for (engine::Joystick* candidate : ui.Joysticks())
      if (candidate->IsActiveAndEnabled()) {
        found = candidate;
        break;
      }
    if (found == nullptr) throw CommandError("joystick: no joystick is showing");
    auto finger = StickFinger::Place(ui, *found);
    if (!finger) throw CommandError("joystick: no spot of its area is free of widgets");
    const auto stick = engine::RefOf(found);
    finger->Down(input);
    finger->Push(input, {x, y});
    RunFrames(frames);
    const glm::vec2 direction = stick ? stick->Direction() : glm::vec2(0.0f);
    // The finger lifts at the next frame.
    finger->Lift(input);
    return {{"ok", true}, {"frames", frames}, {"direction", {direction.x, direction.y}}};
  }
  if (command == "walkto") {
    Expect(words, 2, "walkto PATH");
    const WalkOutcome walk = WalkTo(_host, words[1]);
    if (!walk.Error.empty()) throw CommandError("walkto: " + walk.Error);
    return {{"ok", true}, {"frames", walk.Frames}};
  }
  if (command == "autoplay") {
    Expect(words, 2, "autoplay SECONDS");
    AutoplayResult result;
    std::string error;
    if (!RunAutoplay(_host, FramesOf(words[1]), result, &error)) throw CommandError(error);
    return {{"ok", true}, {"frames", result.Frames}, {"ended", result.Ended}};
  }
  if (command == "tap") {
    Expect(words, 2, "tap PATH");
    std::string error;
    if (!engine.Ui().Tap(WidgetAt(engine, command, words[1]), &error)) throw CommandError("tap: " + error);
    return Ok();
  }
  if (command == "widgets") {
    if (words.size() > 2) throw CommandError("usage: widgets [PREFIX]");
    return {{"ok", true}, {"value", PressableWidgets(engine, words.size() == 2 ? words[1] : std::string())}};
  }
  if (command == "text") {
    Expect(words, 2, "text PATH");
    engine::SceneObject& widget = WidgetAt(engine, command, words[1]);
    if (const auto* field = widget.GetComponent<engine::TextInput>()) return {{"ok", true}, {"value", field->GetText()}};
    if (const auto* label = widget.GetComponentInChildren<engine::Text>()) return {{"ok", true}, {"value", label->text}};
    throw CommandError("text: " + words[1] + " shows no text");
  }
  if (command == "visible") {
    Expect(words, 2, "visible PATH");
    return {{"ok", true}, {"value", engine.Ui().IsVisible(WidgetAt(engine, command, words[1]))}};
  }
  if (command == "interactable") {
    Expect(words, 2, "interactable PATH");
    const auto state = engine::UiSystem::InteractableState(WidgetAt(engine, command, words[1]));
    if (!state) throw CommandError("interactable: " + words[1] + " is not a control that can be switched off");
    return {{"ok", true}, {"value", *state}};
  }
  if (command == "get") {
    if (words.size() != 2 && words.size() != 3) throw CommandError("usage: get KEY [int|float|text]");
    const std::string& key = words[1];
    auto& store = engine.Store();
    json value;
    if (words.size() == 2) {
      // No kind named: whatever is stored, or null.
      if (const auto* stored = store.Find(key)) std::visit([&](const auto& v) { value = v; }, *stored);
      return {{"ok", true}, {"key", key}, {"value", value}};
    }
    const std::string& kind = words[2];
    if (kind == "int") value = store.GetInt(key, 0);
    else if (kind == "float") value = store.GetFloat(key, 0.0f);
    else if (kind == "text") value = store.GetString(key, "");
    else throw CommandError("usage: get KEY [int|float|text]");
    return {{"ok", true}, {"key", key}, {"value", value}};
  }
  if (command == "set") {
    Expect(words, 4, "set KEY int|float|text VALUE");
    auto& store = engine.Store();
    const std::string& key = words[1];
    if (key.empty()) throw CommandError("set: the key is empty");
    if (words[2] == "int") store.SetInt(key, ParseNumber<int32_t>(words[3], "integer"));
    else if (words[2] == "float") store.SetFloat(key, ParseNumber<float>(words[3], "float"));
    else if (words[2] == "text") store.SetString(key, words[3]);
    else throw CommandError("usage: set KEY int|float|text VALUE");
    return Ok();
  }
  if (command == "state") {
    Expect(words, 1, "state");
    return {{"ok", true}, {"state", State()}};
  }
  if (command == "focus") {
    Expect(words, 2, "focus lost|gained");
    if (words[1] != "lost" && words[1] != "gained") throw CommandError("usage: focus lost|gained");
    engine.NotifyFocus(words[1] == "gained");
    return Ok();
  }
  if (command == "pause" || command == "resume") {
    Expect(words, 1, command == "pause" ? "pause" : "resume");
    engine.NotifyPause(command == "pause");
    return Ok();
  }
  if (command == "restart" || command == "crash") {
    Expect(words, 1, command == "restart" ? "restart" : "crash");
    std::string error;
    const bool started = command == "restart" ? _host.Restart(&error) : _host.Crash(&error);
    if (!started) {
      _stopped = true;
      return {{"ok", false}, {"error", "the game could not start again: " + error}};
    }
    return Ok();
  }
  if (command == "type") {
    // Typed into the focused text input at the next frame, as the keyboard would.
    Expect(words, 2, "type TEXT");
    if (engine.Ui().FocusedInput() == nullptr) throw CommandError("type: no text input has the focus (tap one first)");
    engine.Input().QueueText(words[1]);
    return Ok();
  }
  if (command == "screenshot") {
    Expect(words, 2, "screenshot FILE");
    std::string error;
    if (!_host.Screenshot(words[1], &error)) throw CommandError("screenshot: " + error);
    return {{"ok", true}, {"file", words[1]}};
  }
  if (command == "quit") {
    Expect(words, 1, "quit");
    _host.Quit();
    _stopped = true;
    if (const std::string unsaved = _host.UnsavedReason(); !unsaved.empty()) throw CommandError("quit: " + unsaved);
    return Ok();
  }
  throw CommandError("unknown command: " + command);
}

json AutomationDriver::State() {
  auto& engine = _host.Engine();
  json state;
  const engine::Scene* scene = engine.Scenes().ActiveScene();
  state["scene"] = {{"buildIndex", scene ? scene->BuildIndex() : -1}, {"name", scene ? scene->Name() : ""}};
  state["clock"] = engine::FormatStamp(_host.Clock().Now());
  state["frame"] = engine.Time().FrameCount;
  const engine::StoreHealth& store = engine.Store().Health();
  state["store"] = store.Ok ? json{{"ok", true}} : json{{"ok", false}, {"error", store.Error}};

  game::ReportGameState({engine.Services(), scene, _host.Assets()}, state);
  return state;
}

int AutomationDriver::Run(std::istream& script, std::ostream& answers) {
  std::string line;
  while (!_stopped && std::getline(script, line)) {
    const std::string answer = Execute(line);
    if (!answer.empty()) answers << answer << '\n' << std::flush;
  }
  if (!_stopped) _host.Quit();
  if (const std::string unsaved = _host.UnsavedReason(); !unsaved.empty()) {
    std::cerr << "acrefield: quit with " << unsaved << "\n";
    return 1;
  }
  return 0;
}

} // namespace app
