#pragma once
// A headless engine over a memory store and a virtual wall clock, with scene 0 built by the test.
#include "engine/core/Engine.h"
#include "engine/store/MemoryStore.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
  static constexpr double FrameSeconds = 1.0 / 60.0;

  void SetUp() override {
    engine::EngineSettings settings;
    settings.WallClock = &clock;
    engine = std::make_unique<engine::Engine>(std::move(settings), std::make_unique<engine::MemoryStore>());
  }
  void TearDown() override { engine.reset(); }

  // Registers scene 0 with the builder and loads it.
  void LoadScene(std::function<void(engine::Scene&)> build) {
    engine->Scenes().Register(0, "Test", std::move(build));
    engine->Scenes().LoadNow(0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame(FrameSeconds);
  }
  engine::Scene& Active() { return *engine->Scenes().ActiveScene(); }
  const engine::Services& Services() const { return engine->Services(); }

  // Declared before the engine, which reads it until it is gone.
  engine::VirtualClock clock{*engine::DateTime::FromParts(2026, 1, 1, 9, 0, 0)};
  std::unique_ptr<engine::Engine> engine;
};

} // namespace testing_support
