#pragma once
// What the host tells the engine when it starts it.
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class Clock;

struct EngineSettings {
  std::string AppVersion = "0.0.0";
  std::filesystem::path DataFolder;
  bool Headless = true;
  // Seeds the engine's one random source.
  uint64_t Seed = 1;
  // The wall clock of date stamps, owned by the host and outliving the engine. Without one, a scene
  // that asks Services().Clock() stops the game as for any service its host never gave.
  Clock* WallClock = nullptr;
};

} // namespace engine
