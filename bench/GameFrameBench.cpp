// One frame of the game scene as it stands, headless, in steady state.
#include "app/GameHost.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

void BM_GameSceneFrame(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / ("acrefield-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  app::HostSettings settings;
  settings.DataFolder = folder;
  settings.ContentFolder = ACREFIELD_CONTENT_DIR;
  settings.AppVersion = "bench";
  settings.StartTime = *engine::DateTime::FromParts(2026, 1, 1, 9, 0, 0);
  std::string error;
  auto host = app::GameHost::Create(settings, &error);
  if (!host) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 120; ++i) host->Frame(); // past the start-up steps
  for (auto _ : state) host->Frame();
  host.reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
