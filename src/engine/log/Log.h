#pragma once
// The one logging service: game and engine code log through these, never to the console directly.
// The player never sees these lines; tests read them through a LogCapture.
#include <spdlog/spdlog.h>

#include <string>
#include <vector>

namespace engine {

template <typename... Args>
void LogInfo(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  spdlog::info(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void LogWarning(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  spdlog::warn(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void LogError(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  spdlog::error(fmt, std::forward<Args>(args)...);
}

// Sends log lines to standard error (the automation driver keeps standard output for its answers).
void InitLogging(bool verbose);

// Records every line logged while it lives, for tests.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() const;
  bool Contains(std::string_view text) const;

private:
  struct Sink;
  std::shared_ptr<Sink> _sink;
};

} // namespace engine
