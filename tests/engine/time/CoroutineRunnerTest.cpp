/*
 * Runs coroutines and delayed calls on a headless engine, frame by frame, and records what
 * happened as strings in a shared list. Started tasks run up to their first wait, and later frames
 * resume them. Real-time and game-time waits are told apart by changing the time scale. Other
 * cases cover an owner being destroyed, an exception inside a task, and waiting on a condition.
 */
#include "engine/time/CoroutineRunner.h"
#include "engine/log/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class CoroutineRunnerTest : public testing_support::EngineFixture {
protected:
  std::vector<std::string> steps;

  // The name is taken by value because the body uses it again after the wait; a reference could
  // outlive the caller's string.
  engine::Task Fade(std::string name) {
    steps.push_back(name + " in");
    co_await engine::RealSeconds{0.25};
    steps.push_back(name + " out");
  }
  engine::Task Sequence() {
    steps.push_back("begin");
    // Sequence goes on only when Fade has finished, so its own half-second wait starts after the
    // quarter second inside Fade.
    co_await Fade("loading");
    co_await engine::Seconds{0.5};
    steps.push_back("field");
    co_await engine::NextFrame{};
    steps.push_back("end");
  }
};

TEST_F(CoroutineRunnerTest, AwaitsNestedTasksAndWaitsInTheirTimeBase) {
  LoadScene([](engine::Scene&) {});
  engine->Coroutines().Start(Sequence());
  // Start has already run the task to its first wait, including the nested one, before any frame.
  EXPECT_EQ(steps, (std::vector<std::string>{"begin", "loading in"}));
  engine->SetTimeScale(0.0); // real-time waits go on; game-time waits stand still
  Frames(16);
  EXPECT_EQ(steps.back(), "loading out");
  // The sequence now stands in its game-time wait, which makes no progress at scale 0 however many
  // frames pass.
  Frames(120);
  EXPECT_EQ(steps.back(), "loading out");
  engine->SetTimeScale(1.0);
  Frames(30);
  EXPECT_EQ(steps.back(), "field");
  Frames(1);
  EXPECT_EQ(steps.back(), "end") << steps.size();
  EXPECT_EQ(engine->Coroutines().Count(), 0u);
}

TEST_F(CoroutineRunnerTest, EndsWithItsOwnerAndLogsAFailure) {
  struct Owner : engine::Component {};
  Owner* owner = nullptr;
  LoadScene([&](engine::Scene& s) { owner = &s.CreateObject("o").AddComponent<Owner>(); });
  // Ties the task to the component, so destroying the object below ends it in the middle of its
  // wait. 120 frames would otherwise be enough for more steps to appear.
  engine->Coroutines().Start(Sequence(), engine::RefOf(owner));
  Active().Destroy(owner->Object());
  Frames(120);
  EXPECT_EQ(steps, (std::vector<std::string>{"begin", "loading in"}));

  // Must exist before the task throws, since it is what collects the logged line.
  engine::LogCapture log;
  auto failing = []() -> engine::Task {
    co_await engine::NextFrame{};
    throw std::runtime_error("no loading screen");
  };
  engine->Coroutines().Start(failing());
  Frames(1);
  EXPECT_TRUE(log.Contains("no loading screen"));
  EXPECT_EQ(engine->Coroutines().Count(), 0u);
}

TEST_F(CoroutineRunnerTest, UntilWakesWhenThePredicateHolds) {
  LoadScene([](engine::Scene&) {});
  bool ready = false;
  bool woke = false;
  // The lambda is kept in a named variable because a coroutine reaches captures through the
  // closure object. Calling a temporary lambda would leave the task with a dangling closure once
  // it had suspended.
  auto wait = [&]() -> engine::Task {
    co_await engine::Until{[&] { return ready; }};
    woke = true;
  };
  engine->Coroutines().Start(wait());
  Frames(3);
  EXPECT_FALSE(woke);
  ready = true;
  Frames(1);
  EXPECT_TRUE(woke);
}

TEST_F(CoroutineRunnerTest, DelayedCallsRunOnceInOrderAndDropWithTheirOwner) {
  struct Owner : engine::Component {};
  Owner* owner = nullptr;
  LoadScene([&](engine::Scene& s) { owner = &s.CreateObject("o").AddComponent<Owner>(); });
  auto& delays = engine->Delays();
  // Registered first but due last: the calls run by when they fall due, not by when they were
  // added.
  delays.After(0.5, engine::TimeBase::Game, [&] { steps.push_back("game 0.5"); });
  delays.After(0.25, engine::TimeBase::Real, [&] { steps.push_back("real 0.25"); });
  // This would be the first to fall due, so its absence from the list shows that it was dropped
  // with its owner.
  delays.After(0.1, engine::TimeBase::Real, [&] { steps.push_back("owned"); }, engine::RefOf<engine::Component>(owner));
  const auto cancelled = delays.After(0.2, engine::TimeBase::Real, [&] { steps.push_back("cancelled"); });
  delays.Cancel(cancelled);
  Active().Destroy(*owner);
  // At half speed the 0.5 s of game time lasts 1 s of real time. Fifty frames reach only the 0.25
  // s real delay, and sixty more reach the game one.
  engine->SetTimeScale(0.5);
  Frames(50);
  EXPECT_EQ(steps, (std::vector<std::string>{"real 0.25"}));
  Frames(60);
  EXPECT_EQ(steps, (std::vector<std::string>{"real 0.25", "game 0.5"}));
  // Calls that ran, were cancelled or lost their owner all leave the queue.
  EXPECT_EQ(delays.Pending(), 0u);
}

} // namespace
