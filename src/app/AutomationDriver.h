#pragma once
// The automation protocol: one command a line in, one JSON object a line out, for every line read.
// A bad command answers {"ok":false,"error":...} and changes nothing; a blank or comment line
// answers {"ok":true}.
#include "app/GameHost.h"

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class AutomationDriver {
public:
  explicit AutomationDriver(GameHost& host) : _host(host) {}

  // Answers one line, with one JSON object.
  std::string Execute(std::string_view line);
  // Runs every line of the script, then quits the game cleanly. Returns the exit status: 1 when
  // some writes could not be saved (the reason on standard error).
  int Run(std::istream& script, std::ostream& answers);
  bool Stopped() const { return _stopped; }

private:
  // Looks the command up in the table, checks its argument count, and hands it over.
  nlohmann::json Dispatch(const std::vector<std::string>& words);

  GameHost& _host;
  bool _stopped = false;
};

// Splits a command line into words; "double quotes" keep spaces, # starts a comment. A line
// holding a NUL byte, or an unterminated quote, gives no words and the reason in *error.
std::vector<std::string> SplitCommand(std::string_view line, std::string* error);

} // namespace app
