/*
 * Turns each script line into words, finds and runs its handler, and writes one JSON answer.
 * CommandError is the way a refusal travels from Dispatch or a handler back to Execute, which
 * catches it. Handlers set _stopped through the call's reference, and Run tests it before reading
 * another line.
 */
#include "app/AutomationDriver.h"

#include "app/AutomationCommands.h"

#include <iostream>
#include <istream>
#include <ostream>

namespace app {

using nlohmann::json;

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
      // In `get "a b"` the quotes sit at 4 and 8, so 8 - 4 - 1 = 3 characters are kept; "" gives
      // an empty word.
      words.emplace_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      // A bare word ends only at a blank, so a # or a quote inside it is kept: a#b is one word.
      size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
      words.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

std::string AutomationDriver::Execute(std::string_view line) {
  std::string splitError;
  const auto words = SplitCommand(line, &splitError);
  json answer;
  if (!splitError.empty()) {
    answer = {{"ok", false}, {"error", splitError}};
  } else if (words.empty()) {
    // A blank or comment line is answered too, so answers pair with lines one to one.
    answer = {{"ok", true}};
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
  // Words echoed in an error may be invalid UTF-8, on which dump would throw by default; replace
  // substitutes those bytes.
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

json AutomationDriver::Dispatch(const std::vector<std::string>& words) {
  // Needs at least one word; Execute answers empty lines itself.
  const AutomationCommand* command = FindAutomationCommand(words[0]);
  if (command == nullptr) throw CommandError("unknown command: " + words[0]);
  CommandCall call{_host, words, command->Usage, _stopped};
  if (!command->Args.Admits(call.ArgCount())) call.RefuseShape();
  return command->Handler(call);
}

int AutomationDriver::Run(std::istream& script, std::ostream& answers) {
  std::string line;
  while (!_stopped && std::getline(script, line)) {
    answers << Execute(line) << '\n' << std::flush;
  }
  // A script that ends without quit still quits the game, before the unsaved writes are checked.
  if (!_stopped) _host.Quit();
  if (const std::string unsaved = _host.UnsavedReason(); !unsaved.empty()) {
    std::cerr << "acrefield: quit with " << unsaved << "\n";
    return 1;
  }
  return 0;
}

} // namespace app
