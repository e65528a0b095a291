/*
 * Runs the tween manager inside a real engine and steps it frame by frame, 60 frames to a second,
 * then compares object values and callback counts with worked-out numbers. Tweens are made through
 * the manager, set up by chained calls, and ended by time, by handle, by key or by target. Much of
 * the code covers re-entry: callbacks that end tweens, start new ones or clear the manager while
 * it is updating. Values part-way are compared with a tolerance, while most end values must match
 * exactly.
 */
#include "engine/tween/TweenManager.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::TimeBase;
using engine::Tween;
using engine::TweenKey;

constexpr float Near = 1e-4f;

// Same orientation, either sign of the quaternion.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

// Counts a tween's callbacks. Watch captures this, so a Counts must stay at its address for as
// long as the tween can still call back.
struct Counts {
  int updates = 0;
  int completes = 0;
  int kills = 0;
  Tween& Watch(Tween& tween) {
    return tween.OnUpdate([this] { ++updates; }).OnComplete([this] { ++completes; }).OnKill([this] { ++kills; });
  }
};

class TweenManagerTest : public testing_support::EngineFixture {
protected:
  // The base SetUp runs first because LoadScene and Tweens need the engine. The scene owns both
  // objects; the pointers here only borrow them.
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene([this](engine::Scene& s) {
      object = &s.CreateObject("Box");
      other = &s.CreateObject("Other");
    });
  }
  engine::TweenManager& Tweens() { return engine->Tweens(); }

  engine::SceneObject* object = nullptr;
  engine::SceneObject* other = nullptr;
};

TEST_F(TweenManagerTest, LandsOnItsEndAfterExactlyItsDurationWithTheDefaultEase) {
  Counts counts;
  Tween tween = Tweens().LocalMove(*object, {3.0f, 0.0f, 0.0f}, 0.5);
  counts.Watch(tween);
  // Half of the 30 frames that 0.5 s takes. Out-quad gives 0.75 at half time, so x is 2.25.
  Frames(15);
  EXPECT_NEAR(object->LocalPosition.x, 3.0f * 0.75f, Near); // out-quad at half time
  EXPECT_TRUE(tween.IsActive());
  // Frame 29 is the last one before the end, so landing a frame early would fail here.
  Frames(14);
  EXPECT_LT(object->LocalPosition.x, 3.0f);
  Frames(1);
  EXPECT_EQ(object->LocalPosition, glm::vec3(3.0f, 0.0f, 0.0f));
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(Tweens().TweenCount(), 0u);
  // Frames after the end must not add to the counts: 30 updates, one completion and one kill.
  // OnKill also runs for a tween that ends by itself.
  Frames(10);
  EXPECT_EQ(counts.updates, 30);
  EXPECT_EQ(counts.completes, 1);
  EXPECT_EQ(counts.kills, 1);
}

// A loop boundary already belongs to the next pass: Restart reads 0 at frame 30, yet holds 1 at
// frame 60 when no pass is left. Yoyo runs odd passes backwards, so 105 frames are 3.5 passes and
// give 0.5. Incremental starts each pass where the last one ended, so 75 frames are 2.5 passes and
// give 2.5. A count of -1 never runs out.
TEST_F(TweenManagerTest, LoopsRestartYoyoAndIncrement) {
  struct Case {
    LoopType type;
    int loops;
    int frames;
    float expected;
    bool running;
  };
  // 0 to 1 over 0.5 s (30 frames), linear.
  const Case cases[] = {
      {LoopType::Restart, 2, 30, 0.0f, true},      {LoopType::Restart, 2, 45, 0.5f, true},
      {LoopType::Restart, 2, 60, 1.0f, false},     {LoopType::Yoyo, 2, 30, 1.0f, true},
      {LoopType::Yoyo, 2, 45, 0.5f, true},         {LoopType::Yoyo, 2, 60, 0.0f, false},
      {LoopType::Yoyo, 3, 90, 1.0f, false},        {LoopType::Yoyo, -1, 105, 0.5f, true},
      {LoopType::Yoyo, -1, 600, 0.0f, true},       {LoopType::Incremental, 3, 75, 2.5f, true},
      {LoopType::Incremental, 3, 90, 3.0f, false}, {LoopType::Incremental, -1, 300, 10.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop type " << static_cast<int>(c.type) << ", " << c.loops << " loops, "
                                    << c.frames << " frames");
    // Endless cases are still running when the next one begins, and would go on writing the same
    // position. The position is reset too, since the new tween takes its start from it.
    Tweens().KillAll();
    object->LocalPosition = glm::vec3(0.0f);
    Tween tween = Tweens().LocalMove(*object, {1.0f, 0.0f, 0.0f}, 0.5).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    Frames(c.frames);
    EXPECT_NEAR(object->LocalPosition.x, c.expected, Near);
    EXPECT_EQ(tween.IsActive(), c.running);
  }
}

TEST_F(TweenManagerTest, RelativeEndsAddToTheValueFoundAtTheStart) {
  object->LocalPosition = {1.0f, 2.0f, 3.0f};
  Tweens().LocalMove(*object, {1.0f, 0.0f, -1.0f}, 0.25).SetRelative();
  // The button pulse: down by 0.075 and back, two loops.
  object->LocalScale = glm::vec3(1.0f);
  Tweens().Scale(*object, glm::vec3(-0.075f), 0.25).SetRelative().SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
  // A loop of 0.25 s is 15 frames, so the scale is now at the bottom of the first pass, 1 - 0.075
  // = 0.925.
  Frames(15);
  EXPECT_NEAR(object->LocalScale.x, 0.925f, Near);
  // 45 frames in all, past both ends. The yoyo must return to exactly 1, with no rounding left
  // over from adding and taking away 0.075.
  Frames(30);
  EXPECT_EQ(object->LocalPosition, glm::vec3(2.0f, 2.0f, 2.0f));
  EXPECT_EQ(object->LocalScale, glm::vec3(1.0f));
}

// A turn of 360 degrees is the same orientation as no turn, so blending between start and end
// orientations would not move at all. The angles themselves have to advance: half way, 90 + 180 =
// 270.
TEST_F(TweenManagerTest, RelativeEulerTurnSpinsAFullCircle) {
  object->LocalRotation = Yaw(90.0f);
  Tweens().LocalRotate(*object, glm::vec3(0.0f, 360.0f, 0.0f), 0.5).SetRelative().SetEase(Ease::Linear);
  Frames(15);
  EXPECT_TRUE(SameRotation(object->LocalRotation, Yaw(270.0f)));
  Frames(15);
  EXPECT_TRUE(SameRotation(object->LocalRotation, Yaw(90.0f)));
  // An absolute turn takes the short way.
  Tweens().LocalRotate(*object, glm::vec3(0.0f, 0.0f, 0.0f), 0.5).SetEase(Ease::Linear);
  // The first turn has finished by now, so this one starts at 90 degrees and is at 45 half way to
  // 0.
  Frames(15);
  EXPECT_TRUE(SameRotation(object->LocalRotation, Yaw(45.0f)));
  Frames(15);
  EXPECT_TRUE(SameRotation(object->LocalRotation, Yaw(0.0f)));
}

TEST_F(TweenManagerTest, DelayWaitsThenReadsTheStartValue) {
  // The experience star: shrinks after 0.75 s from whatever scale it reached by then.
  Tween shrink = Tweens().Scale(*object, 0.0f, 0.25).SetDelay(0.75).SetEase(Ease::Linear);
  // The scale changes during the wait. A tween that read its start when it was created would
  // shrink from the old scale instead of from 2.
  Frames(10);
  object->LocalScale = glm::vec3(2.0f);
  // 10 + 35 frames make up the 0.75 s delay exactly; the tween has not changed the scale yet.
  Frames(35);
  EXPECT_EQ(object->LocalScale, glm::vec3(2.0f));
  EXPECT_TRUE(shrink.IsActive());
  // Seven frames into the 15 of the shrink: 2 * (1 - 7/15) is about 1.067. Eight more reach zero.
  Frames(52 - 45);
  EXPECT_NEAR(object->LocalScale.x, 2.0f * (1.0f - 7.0f / 15.0f), Near);
  Frames(8);
  EXPECT_EQ(object->LocalScale, glm::vec3(0.0f));
  EXPECT_FALSE(shrink.IsActive());
}

TEST_F(TweenManagerTest, RealTimeIgnoresTheTimeScaleAndGameTimeFollowsIt) {
  struct Case {
    double timeScale;
    int frames;
    float game;
    float real;
  };
  // Three frames are 0.05 s of real time; at a time scale of 10 they are 0.5 s of game time. At
  // scale 0 the game tween stays at its start while the real one finishes.
  const Case cases[] = {{0.0, 60, 0.0f, 1.0f}, {10.0, 3, 0.5f, 0.05f}, {10.0, 6, 1.0f, 0.1f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", " << c.frames << " frames");
    // The setters capture locals of the loop body by reference, so the last case's tweens must be
    // gone before those locals are used again.
    Tweens().KillAll();
    engine->SetTimeScale(c.timeScale);
    // -1 lies outside the tweened range, so the case at time scale 0 also shows that the setter
    // was called with 0.
    float game = -1.0f;
    float real = -1.0f;
    bool realCalled = false;
    Tweens().Value(0.0f, 1.0f, 1.0, [&](float v) { game = v; }).SetEase(Ease::Linear);
    Tweens().Value(0.0f, 1.0f, 1.0, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUpdate(TimeBase::Real);
    Tweens().DelayedCall(
        1.0, [&] { realCalled = true; }, TimeBase::Real);
    Frames(c.frames);
    EXPECT_NEAR(game, c.game, Near);
    EXPECT_NEAR(real, c.real, Near);
    // Only the 60 frame case reaches the one second wait in real time.
    EXPECT_EQ(realCalled, c.real == 1.0f);
  }
}

TEST_F(TweenManagerTest, DelayedCallRunsOnceAfterItsWait) {
  std::vector<int> calls;
  Tweens()
      .DelayedCall(
          0.5, [&] { calls.push_back(1); }, TimeBase::Game)
      .SetTag("later");
  Tweens().DelayedCall(
      0.25, [&] { calls.push_back(2); }, TimeBase::Game);
  EXPECT_TRUE(Tweens().IsTweening("later"));
  // 0.25 s have passed, so the call created second runs first: the wait decides, not the order of
  // creation.
  Frames(15);
  EXPECT_EQ(calls, std::vector<int>{2});
  Frames(15);
  EXPECT_EQ(calls, (std::vector<int>{2, 1}));
  Frames(60);
  EXPECT_EQ(calls.size(), 2u);
  // Completing a waiting call makes it at once.
  Tweens()
      .DelayedCall(
          5.0, [&] { calls.push_back(3); }, TimeBase::Real)
      .SetId(3);
  EXPECT_EQ(Tweens().Complete(3), 1);
  EXPECT_EQ(calls.back(), 3);
}

enum class Selector { Handle, Id, Tag, Target };
enum class Ending { Complete, Kill, KillCompleting };
struct EndCase {
  Selector selector;
  Ending ending;
};

// Runs one scenario for each pairing of a way to pick the tweens with a way to end them.
class TweenEndTest : public TweenManagerTest, public testing::WithParamInterface<EndCase> {};

TEST_P(TweenEndTest, EndsOnlyTheSelectedTweensWithTheirCallbacksOnce) {
  const auto [selector, ending] = GetParam();
  Counts selected;
  Counts untouched;
  Tween a = Tweens().LocalMove(*object, {1.0f, 0.0f, 0.0f}, 1.0).SetId("panel").SetTag(7);
  // The string tag "7" sits beside the number 7 on the other tween, so ending by tag 7 would catch
  // this one too if the kinds of key were mixed up.
  Tween b = Tweens().LocalMove(*other, {1.0f, 0.0f, 0.0f}, 1.0).SetId("other").SetTag("7");
  selected.Watch(a);
  untouched.Watch(b);
  Frames(30);
  const float before = object->LocalPosition.x;

  // Complete and a completing Kill both put the end value in place; a plain Kill leaves the value
  // where it was.
  const bool complete = ending != Ending::Kill;
  int ended = 0;
  switch (selector) {
  case Selector::Handle:
    ended = ending == Ending::Complete ? Tweens().Complete(a) : Tweens().Kill(a, complete);
    break;
  case Selector::Id:
    ended = ending == Ending::Complete ? Tweens().Complete("panel") : Tweens().Kill("panel", complete);
    break;
  case Selector::Tag:
    ended = ending == Ending::Complete ? Tweens().Complete(7) : Tweens().Kill(7, complete);
    break;
  case Selector::Target:
    ended = ending == Ending::Complete ? Tweens().Complete(*object) : Tweens().Kill(*object, complete);
    break;
  }
  // Each call returns how many tweens it ended. The effects below are checked before another frame
  // runs, so ending takes hold at once.
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(a.IsActive());
  EXPECT_EQ(object->LocalPosition.x, complete ? 1.0f : before);
  // A second ending finds nothing.
  EXPECT_EQ(Tweens().Complete(a), 0);
  EXPECT_EQ(Tweens().Kill(*object), 0);
  // Long enough for the other tween to finish, and for a tween that was not really ended to give
  // itself away by further updates.
  Frames(60);
  EXPECT_EQ(selected.completes, complete ? 1 : 0);
  EXPECT_EQ(selected.kills, 1);
  // 30 frames give 30 updates, and completing adds one more when it writes the end value.
  EXPECT_EQ(selected.updates, complete ? 31 : 30);
  EXPECT_EQ(untouched.completes, 1);
  EXPECT_EQ(other->LocalPosition.x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    BySelector, TweenEndTest,
    testing::Values(EndCase{Selector::Handle, Ending::Complete}, EndCase{Selector::Handle, Ending::Kill},
                    EndCase{Selector::Id, Ending::Complete}, EndCase{Selector::Id, Ending::Kill},
                    EndCase{Selector::Tag, Ending::Complete}, EndCase{Selector::Tag, Ending::KillCompleting},
                    EndCase{Selector::Target, Ending::Complete}, EndCase{Selector::Target, Ending::Kill}));

TEST_F(TweenManagerTest, KeysOfDifferentKindsNeverMatchEachOther) {
  int identity = 0;
  Tweens().Value(0.0f, 1.0f, 1.0, [](float) {}).SetTag(7);
  Tweens().Value(0.0f, 1.0f, 1.0, [](float) {}).SetTag("7");
  // The address of a local serves as a key of its own kind, beside the number and the string.
  Tweens().Value(0.0f, 1.0f, 1.0, [](float) {}).SetId(TweenKey::Of(&identity));
  EXPECT_EQ(Tweens().Kill(TweenKey::Of(&identity)), 1);
  EXPECT_EQ(Tweens().Kill(7), 1);
  EXPECT_TRUE(Tweens().IsTweening("7"));
  EXPECT_FALSE(Tweens().IsTweening(7));
  EXPECT_EQ(Tweens().TweenCount(), 1u);
}

// A key matches a tween by id or by tag. "both" carries "panel" as each, yet counts once, so three
// end and not four. A second SetId replaces the first, so "moved" is found under "menu".
TEST_F(TweenManagerTest, EndingByKeyVisitsEachMatchOnceInCreationOrder) {
  std::vector<std::string> ended;
  // The names are string literals, so the captured pointer stays valid for as long as the tween
  // may call OnKill.
  const auto make = [&](const char* name) {
    return Tweens().Value(0.0f, 1.0f, 1.0, [](float) {}).OnKill([&ended, name] { ended.push_back(name); });
  };
  make("tag").SetTag("panel");
  make("other").SetTag("menu");
  make("both").SetId("panel").SetTag("panel");
  make("id").SetId("panel");
  make("moved").SetId("panel").SetId("menu");
  EXPECT_EQ(Tweens().Kill("panel"), 3);
  EXPECT_EQ(ended, (std::vector<std::string>{"tag", "both", "id"}));
  EXPECT_EQ(Tweens().Kill("menu"), 2);
}

TEST_F(TweenManagerTest, EndingByTargetLeavesOtherTargetsAndReusedSlotsAlone) {
  Counts counts;
  Tween first = Tweens().LocalMove(*object, {1.0f, 0.0f, 0.0f}, 1.0);
  counts.Watch(first);
  Tweens().Scale(*object, 2.0f, 1.0);
  Tweens().LocalMove(*other, {1.0f, 0.0f, 0.0f}, 1.0);
  EXPECT_EQ(Tweens().Kill(*object), 2);
  EXPECT_EQ(counts.kills, 1);
  Frames(1); // the killed slots go back to the pool
  // May take a slot that a tween of the first object held. Lookups by the first object must not
  // reach the new tween through that slot.
  Tween reused = Tweens().Scale(*other, 2.0f, 1.0);
  EXPECT_FALSE(Tweens().IsTweening(*object));
  EXPECT_EQ(Tweens().Kill(*object), 0);
  EXPECT_TRUE(reused.IsActive());
  // Tweens started while ending a target's tweens are not that call's to end.
  Tweens().LocalMove(*other, {2.0f, 0.0f, 0.0f}, 1.0).OnKill([&] { Tweens().Scale(*other, 3.0f, 1.0); });
  // Three are the earlier move, the reused scale and the move just made. The scale started in
  // OnKill is left running, so the matches have to be fixed before callbacks add to them.
  EXPECT_EQ(Tweens().Kill(*other), 3);
  EXPECT_TRUE(Tweens().IsTweening(*other));
}

TEST_F(TweenManagerTest, CallbacksMayEndTweensAndStartNewOnesSafely) {
  Counts first;
  Counts second;
  Tween b = Tweens().LocalMove(*other, {1.0f, 0.0f, 0.0f}, 1.0);
  second.Watch(b);
  Tween a = Tweens().LocalMove(*object, {1.0f, 0.0f, 0.0f}, 0.5).SetEase(Ease::Linear);
  // The OnUpdate and OnComplete set below replace the ones from Watch, so they do their own
  // counting. The OnKill from Watch stays.
  first.Watch(a);
  Tween chained;
  // Each update: kill b, complete a itself from its own update; on completion start the next move.
  a.OnUpdate([&] {
     ++first.updates;
     // Ending another tween in the middle of the manager's update must not upset the pass over the
     // tweens. Later updates find b already ended.
     Tweens().Kill(b);
     // Completing runs OnUpdate once more, which comes back here. That inner call must do nothing,
     // or the two would call each other without end.
     Tweens().Complete(a);
   }).OnComplete([&] {
    ++first.completes;
    Tweens().Complete(a); // ending itself again does nothing
    chained = Tweens().LocalMove(*object, {2.0f, 0.0f, 0.0f}, 0.5).SetEase(Ease::Linear);
  });
  Frames(1);
  EXPECT_EQ(first.updates, 2); // its own update, then the completing one
  EXPECT_EQ(first.completes, 1);
  EXPECT_EQ(first.kills, 1);
  EXPECT_EQ(second.kills, 1);
  EXPECT_EQ(second.completes, 0);
  // The chained move starts from the completed end and first moves next frame.
  EXPECT_EQ(object->LocalPosition.x, 1.0f);
  EXPECT_TRUE(chained.IsActive());
  // The chained move covers 1 to 2 in 30 frames, so 15 frames give 1.5. An update in the frame
  // that created it would put it ahead.
  Frames(15);
  EXPECT_NEAR(object->LocalPosition.x, 1.5f, Near);
  Frames(15);
  EXPECT_EQ(object->LocalPosition.x, 2.0f);
  EXPECT_EQ(Tweens().TweenCount(), 0u);
}

TEST_F(TweenManagerTest, KillAllInsideACallbackIsSafe) {
  int kills = 0;
  // The setter clears the manager while it is itself being run by one of the tweens cleared, so
  // its own callable must outlast the call. KillAll does not run OnKill, unlike Kill with a key or
  // target.
  Tweens().Value(0.0f, 1.0f, 1.0, [&](float) { Tweens().KillAll(); });
  Tweens().Value(0.0f, 1.0f, 1.0, [](float) {}).OnKill([&] { ++kills; });
  Frames(2);
  EXPECT_EQ(Tweens().TweenCount(), 0u);
  EXPECT_EQ(kills, 0); // dropped silently
}

TEST_F(TweenManagerTest, TweenOfADestroyedTargetDiesSilently) {
  struct Widget : engine::Component {
    glm::vec2 size{0.0f};
  };
  auto& widget = other->AddComponent<Widget>();
  Counts moved;
  Counts sized;
  Tween move = Tweens().LocalMove(*object, {1.0f, 0.0f, 0.0f}, 1.0);
  moved.Watch(move);
  int setterCalls = 0;
  // Getter and setter hold a reference to the widget. Passing the widget last binds the tween to
  // its life, which keeps them from being called once it is destroyed.
  Tween size = Tweens().To([&] { return widget.size; },
                           [&](glm::vec2 v) {
                             widget.size = v;
                             ++setterCalls;
                           },
                           glm::vec2(85.0f, 350.0f), 1.0, widget);
  sized.Watch(size);
  Frames(10);
  EXPECT_TRUE(Tweens().IsTweening(widget));
  EXPECT_FALSE(Tweens().IsTweening(*other)); // bound to the component, not its object
  const int callsBefore = setterCalls;
  Active().Destroy(*object);
  Active().Destroy(widget);
  // Handles and lookups report the end right after Destroy, before another frame has run.
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(Tweens().IsTweening(widget));
  EXPECT_EQ(Tweens().Complete(widget), 0);
  // More than the rest of both tweens, so a late setter call, update, completion or kill would
  // show up in the counts.
  Frames(90);
  EXPECT_EQ(setterCalls, callsBefore);
  EXPECT_EQ(moved.completes + moved.kills + sized.completes + sized.kills, 0);
  EXPECT_EQ(moved.updates, 10);
  EXPECT_EQ(Tweens().TweenCount(), 0u);
}

TEST_F(TweenManagerTest, GenericTweensCoverEveryValueType) {
  float pitch = 0.7f;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 0.0f};
  glm::quat turn = Yaw(0.0f);
  // These tweens have no target and capture locals by reference; they finish inside the 30 frames
  // below, while the locals are alive.
  Tweens().To<float>([&] { return pitch; }, [&](float v) { pitch = v; }, 1.0f, 0.5).SetEase(Ease::Linear);
  Tweens().To([&] { return color; }, [&](glm::vec4 v) { color = v; }, glm::vec4(1.0f), 0.5).SetEase(Ease::Linear);
  Tweens().To([&] { return turn; }, [&](glm::quat q) { turn = q; }, Yaw(90.0f), 0.5).SetEase(Ease::Linear);
  Frames(15);
  // Half way from 0.7 to 1 is 0.85.
  EXPECT_NEAR(pitch, 0.85f, Near);
  EXPECT_NEAR(color.a, 0.5f, Near);
  EXPECT_TRUE(SameRotation(turn, Yaw(45.0f)));
  Frames(15);
  EXPECT_EQ(pitch, 1.0f);
  EXPECT_EQ(color, glm::vec4(1.0f));
  EXPECT_TRUE(SameRotation(turn, Yaw(90.0f)));
}

TEST_F(TweenManagerTest, WorldMoveAndRotateReachWorldValuesUnderATransformedParent) {
  other->LocalPosition = {10.0f, 0.0f, 0.0f};
  other->LocalRotation = Yaw(90.0f);
  other->LocalScale = glm::vec3(2.0f);
  object->SetParent(other);
  // The target is in world space, so the local value has to undo the parent: (1, 2, 3) less (10,
  // 0, 0), turned back by 90 degrees and halved, is (-1.5, 1, -4.5).
  Tweens().Move(*object, {1.0f, 2.0f, 3.0f}, 0.5);
  Tweens().Rotate(*object, glm::vec3(0.0f, 30.0f, 0.0f), 0.5);
  Frames(30);
  const glm::vec3 p = object->Position();
  EXPECT_NEAR(p.x, 1.0f, Near);
  EXPECT_NEAR(p.y, 2.0f, Near);
  EXPECT_NEAR(p.z, 3.0f, Near);
  EXPECT_TRUE(SameRotation(object->Rotation(), Yaw(30.0f)));
}

TEST_F(TweenManagerTest, JumpPeaksAtItsPowerHalfWayAndLands) {
  object->LocalPosition = {0.0f, 1.0f, 0.0f};
  // The hop is added to the straight path. Both ends lie at y 1, so the top is 1 + 0.5 = 1.5.
  Tweens().LocalJump(*object, {2.0f, 1.0f, 0.0f}, 0.5f, 1, 0.5).SetEase(Ease::Linear);
  other->LocalPosition = glm::vec3(0.0f);
  // Two hops share the one second, 30 frames each, so the first peaks at frame 15 and lands at
  // frame 30 with half of the way done.
  Tweens().Jump(*other, {4.0f, 0.0f, 0.0f}, 1.0f, 2, 1.0).SetEase(Ease::Linear);
  Frames(15);
  EXPECT_NEAR(object->LocalPosition.x, 1.0f, Near);
  EXPECT_NEAR(object->LocalPosition.y, 1.5f, Near);
  EXPECT_NEAR(other->LocalPosition.y, 1.0f, Near); // top of the first of two hops
  Frames(15);
  EXPECT_EQ(object->LocalPosition, glm::vec3(2.0f, 1.0f, 0.0f));
  EXPECT_NEAR(other->LocalPosition.y, 0.0f, Near); // landed between the hops
  EXPECT_NEAR(other->LocalPosition.x, 2.0f, Near);
  Frames(30);
  EXPECT_EQ(other->LocalPosition, glm::vec3(4.0f, 0.0f, 0.0f));
}

TEST_F(TweenManagerTest, ShakesAndPunchesStayWithinStrengthAndEndOnTheStart) {
  const glm::vec3 start{1.0f, 2.0f, 3.0f};
  const glm::quat turned = Yaw(20.0f);
  object->LocalPosition = start;
  object->LocalRotation = turned;
  other->LocalScale = glm::vec3(1.0f);
  Tweens().ShakePosition(*object, 1.0, 0.5f, 10, 90.0f, false);
  Tweens().ShakeRotation(*object, 0.25, 5.0f, 10, 90.0f, false);
  Tweens().PunchScale(*other, glm::vec3(0.2f), 0.5, 4, 0.5f);
  float farthest = 0.0f;
  float punched = 0.0f;
  bool turnedAway = false;
  // Stops one frame short of the 60 that the position shake takes, so each sample is taken before
  // its end.
  for (int i = 0; i < 59; ++i) {
    Frames(1);
    const glm::vec3 offset = object->LocalPosition - start;
    // The strength limits each axis by itself; the length of the offset may be greater than 0.5.
    for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(offset[axis]), 0.5f + Near);
    farthest = std::max(farthest, glm::length(offset));
    turnedAway = turnedAway || !SameRotation(object->LocalRotation, turned);
    punched = std::max(punched, other->LocalScale.x);
  }
  // Lower bounds, since a shake that did nothing would pass the limits above.
  EXPECT_GT(farthest, 0.1f);
  EXPECT_TRUE(turnedAway);
  EXPECT_GT(punched, 1.05f);
  Frames(1);
  // Exact equality asks for the start value itself, not a sum of offsets that nearly cancel.
  EXPECT_EQ(object->LocalPosition, start);
  EXPECT_EQ(object->LocalRotation, turned);
  EXPECT_EQ(other->LocalScale, glm::vec3(1.0f));
}

TEST_F(TweenManagerTest, ShakesRepeatUnderTheSameSeed) {
  auto path = [&](uint32_t seed) {
    // The seed goes in before the shake is created. The 30 frames then play the whole 0.5 s, so no
    // shake is left over to disturb the next run.
    Tweens().SetRandomSeed(seed);
    object->LocalPosition = glm::vec3(0.0f);
    Tweens().ShakePosition(*object, 0.5, 1.0f);
    std::vector<glm::vec3> positions;
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      positions.push_back(object->LocalPosition);
    }
    return positions;
  };
  const auto first = path(42);
  EXPECT_EQ(path(42), first);
  EXPECT_NE(path(43), first);
}

TEST_F(TweenManagerTest, EndlessYoyoCompletesBackAtItsRest) {
  // The reward indicator: an endless pulse stopped when hidden.
  object->LocalScale = glm::vec3(1.0f);
  // One pass is 24 frames, so frame 30 is on the way back down from 1.1. An endless tween has no
  // last pass; completing a yoyo settles it at its start value of 1.
  Tween pulse = Tweens().Scale(*object, glm::vec3(0.1f), 0.4).SetRelative().SetLoops(-1, LoopType::Yoyo);
  Frames(30);
  EXPECT_GT(object->LocalScale.x, 1.0f);
  pulse.Complete();
  EXPECT_EQ(object->LocalScale, glm::vec3(1.0f));
  EXPECT_EQ(Tweens().TweenCount(), 0u);
}

TEST_F(TweenManagerTest, LaterTweenOfAPropertyWinsEvenInAReusedSlot) {
  Tweens().Value(0.0f, 1.0f, 0.1, [](float) {});
  // Keeps the second slot busy, so the first move sits behind the slot that the short tween frees
  // after 6 frames.
  Tweens().Value(0.0f, 1.0f, 10.0, [](float) {});
  Tweens().LocalMove(*object, {1.0f, 0.0f, 0.0f}, 1.0).SetEase(Ease::Linear);
  Frames(10);
  // Made later, in the first tween's freed slot, ahead of the earlier move's.
  Tweens().LocalMove(*object, {-1.0f, 0.0f, 0.0f}, 1.0).SetEase(Ease::Linear);
  // Both moves write x in every frame and the last write stays. The earlier one alone would give
  // 40/60, about 0.67; the later one, half way from about 0.17 to -1, gives about -0.42.
  Frames(30);
  EXPECT_LT(object->LocalPosition.x, 0.0f);
}

TEST_F(TweenManagerTest, EngineShutdownDropsTweensWithoutCallbacks) {
  int calls = 0;
  Tweens().LocalMove(*object, glm::vec3(1.0f), 1.0).OnKill([&] { ++calls; });
  Tweens()
      .DelayedCall(
          1.0, [&] { ++calls; }, TimeBase::Real)
      .OnKill([&] { ++calls; });
  // Shutdown clears the tweens at once and runs neither the waiting call nor OnKill.
  engine->Quit();
  EXPECT_EQ(Tweens().TweenCount(), 0u);
  EXPECT_EQ(calls, 0);
}

} // namespace
