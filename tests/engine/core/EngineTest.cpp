// Per-engine state: a restart, or a second engine in the same process, starts clean.
#include "engine/core/Engine.h"
#include "engine/files/AtomicFile.h"
#include "engine/render/Camera.h"
#include "engine/scene/Singleton.h"
#include "engine/store/MemoryStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A singleton with a value of its own: the number of coins tells which engine's wallet a lookup
// returned.
struct Wallet : engine::Singleton<Wallet> {
  int Coins = 0;
};

// Hands a file to the writer when the application loses focus, as a field in a run does.
struct SavesOnFocusLoss : engine::Component {
  std::filesystem::path File;
  void OnApplicationFocus(bool focused) override {
    if (focused) return;
    auto& files = Services().Files();
    files.Submit(files.Open(File), "saved at focus loss");
  }
};

// Registers the builder as scene 0 and loads it at once, so its objects can be looked up on
// return, before any frame has run.
std::unique_ptr<engine::Engine> StartEngine(std::function<void(engine::Scene&)> build) {
  auto engine = std::make_unique<engine::Engine>(engine::EngineSettings{}, std::make_unique<engine::MemoryStore>());
  engine->Scenes().Register(0, "Test", std::move(build));
  engine->Scenes().LoadNow(0);
  return engine;
}

TEST(Engine, TheNextEngineStartsWithCleanSingletonsAndRenderRegistry) {
  auto first = StartEngine([](engine::Scene& s) {
    s.CreateObject("Camera").AddComponent<engine::Camera>();
    s.CreateObject("Wallet").AddComponent<Wallet>().Coins = 5;
  });
  first->RunFrame(1.0 / 60.0);
  ASSERT_EQ(first->RenderRegistry().Cameras.Items().size(), 1u);
  // Quitting already clears the singleton, while the engine object and its services still exist to
  // be asked.
  first->Quit();
  EXPECT_EQ(Wallet::Instance(first->Services()), nullptr) << "after its quit notice";

  // Started while the first still exists, and kept once it is gone.
  auto second = StartEngine([](engine::Scene& s) { s.CreateObject("Wallet").AddComponent<Wallet>().Coins = 3; });
  // Destroying the first engine after the second has loaded would expose any state they share: the
  // second's wallet would be lost here.
  first.reset();
  second->RunFrame(1.0 / 60.0);
  Wallet* wallet = Wallet::Instance(second->Services());
  ASSERT_NE(wallet, nullptr) << "the first engine's quit does not reach the second";
  EXPECT_EQ(wallet->Coins, 3);
  // The second scene creates no camera, so one found here could only have come from the first
  // engine.
  EXPECT_TRUE(second->RenderRegistry().Cameras.Empty());
}

TEST(Engine, TwoEnginesAtOnceKeepTheirDrawablesAndSingletonsApart) {
  // The builders fill these in during StartEngine, so both are set before the comparisons below.
  engine::Camera* cameraA = nullptr;
  engine::Camera* cameraB = nullptr;
  auto a = StartEngine([&](engine::Scene& s) {
    cameraA = &s.CreateObject("Camera").AddComponent<engine::Camera>();
    s.CreateObject("Wallet").AddComponent<Wallet>().Coins = 1;
  });
  auto b = StartEngine([&](engine::Scene& s) {
    cameraB = &s.CreateObject("Camera").AddComponent<engine::Camera>();
    s.CreateObject("Wallet").AddComponent<Wallet>().Coins = 2;
  });
  EXPECT_EQ(engine::Camera::Main(a->RenderRegistry()), cameraA);
  EXPECT_EQ(engine::Camera::Main(b->RenderRegistry()), cameraB);
  EXPECT_EQ(Wallet::Instance(a->Services())->Coins, 1);
  EXPECT_EQ(Wallet::Instance(b->Services())->Coins, 2);
}

// What the focus notices hand over is written before the notice returns, as what the frames did.
TEST(Engine, FilesHandedOverAtFocusLossAreWrittenBeforeItReturns) {
  testing_support::TempFolder folder;
  const std::filesystem::path file = folder / "focus.bytes";
  auto engine =
      StartEngine([&](engine::Scene& s) { s.CreateObject("Saver").AddComponent<SavesOnFocusLoss>().File = file; });
  engine->RunFrame(1.0 / 60.0);
  engine->NotifyFocus(false);
  EXPECT_EQ(engine::ReadWholeFile(file), "saved at focus loss");
  engine->NotifyFocus(true);
}

} // namespace
