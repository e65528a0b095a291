/*
 * Checks the enter, stay and exit notices that both sides of a trigger overlap receive. The
 * fixture sets a fixed trigger volume and a player with two colliders, each with a TriggerLog that
 * counts what reaches it. Tests move the player, step the world and compare the counts, and some
 * destroy or switch off objects from inside a notice or between steps. Notices belong to a pair of
 * objects rather than of colliders.
 */
#include "engine/physics/Collider.h"

#include "engine/scene/SceneObject.h"
#include "support/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Counts the notices its object gets and what came, by tag.
struct TriggerLog : engine::Component {
  int Enters = 0, Stays = 0, Exits = 0;
  std::vector<std::string> Events;
  // An optional hook, run after the enter has been counted and recorded, so a test can destroy
  // objects, even this log's own, in the middle of delivery.
  std::function<void(engine::Collider&)> OnEnter;
  void OnTriggerEnter(engine::Collider& other) override {
    ++Enters;
    // The tag is copied into the record, so it can be compared after the other object has gone.
    Events.push_back("enter " + other.Object().Tag);
    if (OnEnter) OnEnter(other);
  }
  void OnTriggerStay(engine::Collider& other) override {
    ++Stays;
    EXPECT_FALSE(other.IsDestroyed());
  }
  void OnTriggerExit(engine::Collider& other) override {
    ++Exits;
    Events.push_back("exit " + other.Object().Tag);
  }
};

class TriggerTest : public testing_support::PhysicsFixture {
protected:
  // A trigger volume 2 × 2 at the origin, fixed; a "Player" with two colliders left of it.
  void SetUp() override {
    PhysicsFixture::SetUp();
    auto& volume = Object("Volume", {0.0f, 0.0f, 0.0f}, "Pad");
    volumeBox = &Box(volume, {2.0f, 1.0f, 2.0f}, true);
    volumeLog = &volume.AddComponent<TriggerLog>();
    player = &Object("Farmer", {-5.0f, 0.0f, 0.0f}, "Player");
    playerBody = &Body(*player);
    // Two circles on one body, 0.2 to either side of its centre; a count per collider would report
    // each enter twice.
    Circle(*player, 0.3f, {0.0f, 0.0f, 0.2f});
    Circle(*player, 0.3f, {0.0f, 0.0f, -0.2f});
    playerLog = &player->AddComponent<TriggerLog>();
  }

  engine::BoxCollider* volumeBox = nullptr;
  TriggerLog* volumeLog = nullptr;
  engine::SceneObject* player = nullptr;
  engine::Rigidbody* playerBody = nullptr;
  TriggerLog* playerLog = nullptr;
};

TEST_F(TriggerTest, EnterOnceStayEveryStepLeaveOnceForAnObjectWithTwoColliders) {
  playerBody->SetVelocity({5.0f, 0.0f, 0.0f}); // 0.1 a step: crosses the volume in about 26 steps
  int inside = 0;
  for (int step = 0; step < 100; ++step) {
    const int staysBefore = volumeLog->Stays;
    Steps(1);
    // A step counts as inside when it brought a stay, which ties the player's count below to the
    // same steps.
    if (volumeLog->Stays > staysBefore) ++inside;
    ASSERT_LE(volumeLog->Stays - staysBefore, 1) << "one stay per step for the pair, at step " << step;
  }
  EXPECT_EQ(volumeLog->Enters, 1);
  EXPECT_EQ(volumeLog->Exits, 1);
  // The circles touch the volume over 2 + 2 * 0.3 = 2.6 units, about 26 steps at 0.1 each; 24
  // leaves room for the edges.
  EXPECT_GE(inside, 24);
  EXPECT_EQ(volumeLog->Stays, inside);
  EXPECT_EQ(playerLog->Enters, 1);
  EXPECT_EQ(playerLog->Stays, inside);
  EXPECT_EQ(playerLog->Exits, 1);
  EXPECT_EQ(volumeLog->Events, (std::vector<std::string>{"enter Player", "exit Player"}));
  EXPECT_EQ(playerLog->Events, (std::vector<std::string>{"enter Pad", "exit Pad"}));
  EXPECT_EQ(world.TriggerPairCount(), 0u);
  // The volume neither pushed nor slowed the player.
  EXPECT_NEAR(playerBody->Velocity().x, 5.0f, 1e-4f);
}

TEST_F(TriggerTest, ATagTestTellsWhoCame) {
  bool sawPlayer = false;
  volumeLog->OnEnter = [&](engine::Collider& other) { sawPlayer = other.CompareTag("Player"); };
  player->SetPosition({0.0f, 0.0f, 0.0f});
  Steps(1);
  EXPECT_TRUE(sawPlayer);
  EXPECT_EQ(volumeLog->Enters, 1);
  // The step that reports the enter also reports a first stay.
  EXPECT_EQ(volumeLog->Stays, 1);
}

TEST_F(TriggerTest, ADeactivatedObjectLeavesAndComesBack) {
  player->SetPosition({0.0f, 0.0f, 0.0f});
  Steps(3);
  ASSERT_EQ(volumeLog->Enters, 1);
  player->SetActive(false);
  Steps(1);
  EXPECT_EQ(volumeLog->Exits, 1);
  EXPECT_EQ(playerLog->Exits, 0) << "its own components are off";
  Steps(5);
  // The three steps before the player was switched off gave these; the six since have added none.
  EXPECT_EQ(volumeLog->Stays, 3);
  player->SetActive(true);
  Steps(1);
  EXPECT_EQ(volumeLog->Enters, 2);
  // Its log was off when the pair ended and missed the exit, yet the return still counts as a new
  // enter.
  EXPECT_EQ(playerLog->Enters, 2);
}

// Box2D leaves a body at rest asleep and meets nothing new with it; a volume that appears under it
// (a machine shown where the farmer stands) still reports it.
TEST_F(TriggerTest, AVolumeShownUnderABodyAtRestReportsIt) {
  player->SetPosition({0.0f, 0.0f, 0.0f});
  Steps(2);
  volumeBox->Object().SetActive(false);
  // 60 steps are 1.2 s, more than the half second Box2D waits by default before a resting body
  // sleeps.
  Steps(60); // long enough to fall asleep
  ASSERT_EQ(volumeLog->Enters, 1);
  volumeBox->Object().SetActive(true);
  Steps(1);
  EXPECT_EQ(volumeLog->Enters, 2);
  EXPECT_EQ(playerLog->Enters, 2);
}

TEST_F(TriggerTest, OneColliderLeavingKeepsThePairWhileTheOtherOverlaps) {
  player->SetPosition({0.0f, 0.0f, 0.0f});
  Steps(1);
  player->GetComponent<engine::CircleCollider>()->SetEnabled(false);
  Steps(3);
  EXPECT_EQ(volumeLog->Enters, 1);
  EXPECT_EQ(volumeLog->Exits, 0);
  // One stay with both circles and three with the remaining one; losing a circle neither ends the
  // pair nor starts it anew.
  EXPECT_EQ(volumeLog->Stays, 4);
  volumeBox->SetEnabled(false);
  Steps(1);
  // Switching off the volume's collider ends the pair, and the player, still active, hears of it.
  EXPECT_EQ(playerLog->Exits, 1);
}

TEST_F(TriggerTest, DestroyingTheOtherObjectDuringANoticeIsSafe) {
  volumeLog->OnEnter = [&](engine::Collider& other) { scene.Destroy(other.Object()); };
  player->SetPosition({0.0f, 0.0f, 0.0f});
  Steps(1);
  EXPECT_EQ(volumeLog->Enters, 1);
  EXPECT_EQ(volumeLog->Stays, 0) << "no stay from an object destroyed in this round";
  // Destroy takes the player's body out of the world at once, leaving just the volume's.
  EXPECT_EQ(world.BodyCount(), 1u);
  scene.CollectDestroyed(); // the frame ends: the player's memory goes, but for what the leave holds
  Steps(1);
  // The exit comes a step after the destroy and still reads the tag "Player", so the collider
  // handed to it has to stay readable until then.
  EXPECT_EQ(volumeLog->Events, (std::vector<std::string>{"enter Player", "exit Player"}));
  Steps(5);
  EXPECT_EQ(volumeLog->Exits, 1);
}

TEST_F(TriggerTest, AComponentDestroyedDuringANoticeGetsNoMore) {
  auto& later = volumeBox->Object().AddComponent<TriggerLog>();
  volumeLog->OnEnter = [&](engine::Collider&) {
    // later was added after volumeLog and has not had its enter yet, so it must be skipped in a
    // round already under way. Destroying volumeLog as well covers a component removed during its
    // own call.
    scene.Destroy(later);
    scene.Destroy(*volumeLog);
  };
  player->SetPosition({0.0f, 0.0f, 0.0f});
  Steps(3);
  EXPECT_EQ(volumeLog->Enters, 1);
  EXPECT_EQ(volumeLog->Stays, 0);
  EXPECT_EQ(later.Enters, 0);
  EXPECT_EQ(later.Stays, 0);
  // Removing the logs does not end the pair, which rests on the colliders, so the player gets a
  // stay in all three steps.
  EXPECT_EQ(playerLog->Stays, 3) << "the volume's collider is still there";
}

TEST_F(TriggerTest, DestroyingItselfDuringANoticeEndsThePairForTheOther) {
  playerLog->OnEnter = [&](engine::Collider&) { scene.Destroy(*player); };
  player->SetPosition({0.0f, 0.0f, 0.0f});
  Steps(1);
  EXPECT_EQ(playerLog->Enters, 1);
  // The volume's enter came first or not at all; either way, one leave follows one enter.
  Steps(1);
  // Compared with each other and not with a fixed number, because the test leaves open which side
  // is told first.
  EXPECT_EQ(volumeLog->Exits, volumeLog->Enters);
  EXPECT_EQ(world.TriggerPairCount(), 0u);
}

TEST_F(TriggerTest, TwoSolidCollidersMakeNoPair) {
  // Without a trigger on either side the overlap is an ordinary contact, which gives no notices.
  volumeBox->SetIsTrigger(false);
  player->SetPosition({0.0f, 0.0f, 0.0f});
  Steps(5);
  EXPECT_EQ(volumeLog->Enters, 0);
  EXPECT_EQ(world.TriggerPairCount(), 0u);
}

} // namespace
