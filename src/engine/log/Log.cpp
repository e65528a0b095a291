/*
 * Routes log lines to standard error and copies them into memory while a capture lives. A capture
 * joins the logger that is default at that moment, so InitLogging comes first.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>

namespace engine {

void InitLogging(bool verbose) {
  // spdlog throws on a second logger of the same name, so this runs once.
  auto logger = spdlog::stderr_color_mt("acrefield");
  logger->set_pattern("[%l] %v");
  logger->set_level(verbose ? spdlog::level::debug : spdlog::level::info);
  spdlog::set_default_logger(std::move(logger));
}

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
  std::vector<std::string> lines;
  std::vector<std::string> Snapshot() {
    // base_sink holds this same mutex while it calls sink_it_, so the copy never meets a
    // half-added line.
    std::lock_guard lock(mutex_);
    return lines;
  }
  void sink_it_(const spdlog::details::log_msg& msg) override {
    lines.emplace_back(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}
};

LogCapture::LogCapture() : _sink(std::make_shared<Sink>()) {
  spdlog::default_logger()->sinks().push_back(_sink);
}

LogCapture::~LogCapture() {
  auto& sinks = spdlog::default_logger()->sinks();
  std::erase(sinks, _sink);
}

std::vector<std::string> LogCapture::Lines() const {
  return _sink->Snapshot();
}

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& line : Lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

} // namespace engine
