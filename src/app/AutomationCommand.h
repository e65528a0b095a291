#pragma once
// One entry of the automation's command table, and the call a handler answers.
#include "app/GameHost.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A refusal: the driver answers {"ok":false,"error":what()}. Handlers throw it before they change
// anything; only `quit` reports after quitting what it could not save.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// How many words may follow a command's name. A line outside the range is refused with the
// command's usage before its handler runs.
struct ArgRange {
  size_t Min = 0;
  size_t Max = 0;

  constexpr bool Admits(size_t count) const { return count >= Min && count <= Max; }
  constexpr bool Bounded() const { return Max != std::numeric_limits<size_t>::max(); }
};

constexpr ArgRange Exactly(size_t count) { return {count, count}; }
constexpr ArgRange Between(size_t min, size_t max) { return {min, max}; }
// For a handler that checks its own shape, after a refusal that comes first.
constexpr ArgRange AnyArgs{0, std::numeric_limits<size_t>::max()};

// One command line being answered: its words, the game it drives and its entry's usage.
struct CommandCall {
  GameHost& Host;
  const std::vector<std::string>& Words;
  std::string_view Usage;
  // Set when the driver is to read no further line: the game quit, or could not start again.
  bool& Stopped;

  engine::Engine& Engine() const { return Host.Engine(); }
  const std::string& Name() const { return Words[0]; }
  // The words after the name, from 0.
  const std::string& Arg(size_t index) const { return Words.at(index + 1); }
  size_t ArgCount() const { return Words.size() - 1; }

  // Refuses the line with "usage: " and the entry's usage.
  [[noreturn]] void RefuseShape() const;
  void RunFrames(long count) const;
};

using CommandHandler = nlohmann::json (*)(CommandCall& call);

struct AutomationCommand {
  std::string_view Name;
  // Shown after "usage: " when the line has the wrong shape.
  std::string_view Usage;
  ArgRange Args;
  CommandHandler Handler = nullptr;
};

} // namespace app
