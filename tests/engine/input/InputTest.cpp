// Keys, the one finger and typed text, applied frame by frame.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Input;
using engine::PointerPhase;
using glm::vec2;

// Queued events change nothing a reader sees until BeginFrame applies them, so a BeginFrame stands
// between queueing and the checks.
TEST(InputPointer, DownHeldAndUpEachShowForTheirFrames) {
  Input input;
  input.QueuePointer(PointerPhase::Down, 10, 20);
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_TRUE(input.GetPointer());
  EXPECT_FALSE(input.GetPointerUp());
  EXPECT_EQ(input.PointerPressPosition(), vec2(10, 20));

  // Two moves in one frame add up: from (10, 20) to (25, 50) the delta is (15, 30), while both
  // samples stay readable one by one.
  input.QueuePointer(PointerPhase::Move, 15, 30);
  input.QueuePointer(PointerPhase::Move, 25, 50);
  input.BeginFrame();
  EXPECT_FALSE(input.GetPointerDown());
  EXPECT_TRUE(input.GetPointer());
  EXPECT_EQ(input.PointerPosition(), vec2(25, 50));
  EXPECT_EQ(input.PointerDelta(), vec2(15, 30)) << "the whole frame's movement";
  EXPECT_EQ(input.PointerSamples().size(), 2u);

  // A frame with an empty queue clears the delta and the samples but keeps the pointer held.
  input.BeginFrame();
  EXPECT_EQ(input.PointerDelta(), vec2(0, 0)) << "held still";
  EXPECT_TRUE(input.PointerSamples().empty());

  input.QueuePointer(PointerPhase::Up, 25, 50);
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_FALSE(input.GetPointer());
  input.BeginFrame();
  EXPECT_FALSE(input.GetPointerUp());
}

// Down and up are remembered as edges of the frame, apart from the held state, so a press that
// ends before the frame is not lost.
TEST(InputPointer, ATapQuickerThanAFrameIsBothDownAndUp) {
  Input input;
  input.QueuePointer(PointerPhase::Down, 5, 5);
  input.QueuePointer(PointerPhase::Move, 8, 9);
  input.QueuePointer(PointerPhase::Up, 8, 9);
  // This reads the state at the end of the queue, before any frame has applied it.
  EXPECT_FALSE(input.QueuedPointerHeld());
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_FALSE(input.GetPointer());
  EXPECT_EQ(input.PointerPressPosition(), vec2(5, 5));
  // The delta starts from the press at (5, 5), not from wherever the pointer was before it: (8, 9)
  // less (5, 5) is (3, 4).
  EXPECT_EQ(input.PointerDelta(), vec2(3, 4));
}

TEST(InputPointer, RepeatedDownsAndStrayUpsAreOnlyMoves) {
  Input input;
  // With nothing held, this up has no press to end, so it is kept as a move.
  input.QueuePointer(PointerPhase::Up, 1, 1);
  input.QueuePointer(PointerPhase::Down, 2, 2);
  input.QueuePointer(PointerPhase::Down, 3, 3);
  input.BeginFrame();
  ASSERT_EQ(input.PointerSamples().size(), 3u);
  EXPECT_EQ(input.PointerSamples()[0].Phase, PointerPhase::Move);
  EXPECT_EQ(input.PointerSamples()[1].Phase, PointerPhase::Down);
  EXPECT_EQ(input.PointerSamples()[2].Phase, PointerPhase::Move);
  // The second down does not restart the press, so its position stays at (2, 2) although the
  // pointer has gone on to (3, 3).
  EXPECT_EQ(input.PointerPressPosition(), vec2(2, 2));
  EXPECT_EQ(input.QueuedPointerPosition(), vec2(3, 3));
}

// Each case queues its events before one frame, starting with the key up or held.
struct KeyCase {
  const char* name;
  bool heldBefore;
  std::vector<bool> queued; // true: down, false: up
  // The number of changes from up to down, which can exceed one in a frame; repeats while held do
  // not count.
  int downs;
  int ups;
  bool heldAfter;
};

TEST(InputKeys, EveryPressAndReleaseBeforeAFrameCounts) {
  const KeyCase cases[] = {
      {"a press", false, {true}, 1, 0, true},
      {"a tap quicker than a frame", false, {true, false}, 1, 1, false},
      {"two taps", false, {true, false, true, false}, 2, 2, false},
      {"a release and a new press", true, {false, true}, 1, 1, true},
      {"auto-repeat while held", true, {true, true}, 0, 0, true},
      {"a stray release", false, {false}, 0, 0, false},
      {"nothing", true, {}, 0, 0, true},
  };
  for (const KeyCase& c : cases) {
    Input input;
    // The setup press gets a frame of its own, so its down is not counted with the case's events.
    if (c.heldBefore) {
      input.QueueKey(engine::Key::P, true);
      input.BeginFrame();
    }
    for (bool down : c.queued) input.QueueKey(engine::Key::P, down);
    input.BeginFrame();
    EXPECT_EQ(input.KeyDownCount(engine::Key::P), c.downs) << c.name;
    EXPECT_EQ(input.KeyUpCount(engine::Key::P), c.ups) << c.name;
    // The yes-or-no queries must agree with the counts, also when a tap leaves the key up at the
    // end of the frame.
    EXPECT_EQ(input.GetKeyDown(engine::Key::P), c.downs > 0) << c.name;
    EXPECT_EQ(input.GetKeyUp(engine::Key::P), c.ups > 0) << c.name;
    EXPECT_EQ(input.GetKey(engine::Key::P), c.heldAfter) << c.name;
    EXPECT_EQ(input.GetKey(engine::Key::Q), false) << c.name << ": other keys are untouched";

    // A frame without events clears the counts, while the held state carries over.
    input.BeginFrame();
    EXPECT_EQ(input.KeyDownCount(engine::Key::P), 0) << c.name << ": a press shows for one frame";
    EXPECT_EQ(input.KeyUpCount(engine::Key::P), 0) << c.name;
    EXPECT_EQ(input.GetKey(engine::Key::P), c.heldAfter) << c.name;
  }
}

TEST(InputText, TypedTextLastsOneFrame) {
  Input input;
  input.QueueText("ab");
  // These two bytes are one UTF-8 character, which must follow the earlier text whole.
  input.QueueText("\xC3\xA9");
  // Queued text stays out of sight until the next BeginFrame.
  EXPECT_EQ(input.TextEntered(), "");
  input.BeginFrame();
  EXPECT_EQ(input.TextEntered(), "ab\xC3\xA9");
  input.BeginFrame();
  EXPECT_EQ(input.TextEntered(), "");
}

} // namespace
