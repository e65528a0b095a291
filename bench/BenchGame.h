#pragma once
// A headless game on a fresh data folder in the temp directory, named after the benchmark and the
// process so runs side by side keep apart; the folder goes with the game.
#include "app/GameHost.h"
#include "engine/time/DateTime.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace bench {

struct BenchGame {
  // Clears what a crashed run left in the folder; the game starts at Boot, so a benchmark can first
  // write files it should read or make what must outlive it.
  explicit BenchGame(const std::string& name)
      : folder(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder);
  }
  ~BenchGame() {
    host.reset();
    std::filesystem::remove_all(folder);
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  // Starts the game at 09:00 on 1 January 2026; false with `error` set when it cannot.
  bool Boot() {
    app::HostSettings settings;
    settings.DataFolder = folder;
    settings.ContentFolder = ACREFIELD_CONTENT_DIR;
    settings.AppVersion = "bench";
    settings.StartTime = *engine::DateTime::FromParts(2026, 1, 1, 9, 0, 0);
    // The frames measured are the game's in play, not the intro's.
    settings.SkipIntro = true;
    host = app::GameHost::Create(settings, &error);
    return host != nullptr;
  }
  // Past the start-up frames (the camera's settling, the first loads).
  void Settle(int frames = 120) {
    for (int i = 0; i < frames; ++i) host->Frame();
  }

  std::filesystem::path folder;
  std::string error;
  std::unique_ptr<app::GameHost> host;
};

} // namespace bench
