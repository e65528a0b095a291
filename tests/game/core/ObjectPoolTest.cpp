/*
 * Exercises a pool that holds ten copies of one template and keeps the idle ones in a queue.
 * Taking a copy activates it and removes it from the queue, or makes a new one when the queue is
 * empty. Giving it back switches it off and puts it at the end, at once or after a delay in game
 * time. Delays are checked by counting frames, sixty to the second.
 */
#include "game/core/ObjectPool.h"

#include "engine/log/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class ObjectPoolTest : public testing_support::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene([this](engine::Scene& s) {
      auto& pool = s.CreateObject("Pool").AddComponent<game::ObjectPool>();
      pool.objectsToPool = {{&cloud, 10}};
      other = &s.CreateObject("Stray");
    });
    // The pool inside the lambda is a local that hides this member, so the member is set here
    // after the load.
    pool = game::ObjectPool::Instance(Services());
  }
  // The pool is given the address of this template, so it is a member that lives through the whole
  // case.
  engine::Template cloud{"CloudParticle", {}};
  engine::Template unknown{"Unknown", {}};
  game::ObjectPool* pool = nullptr;
  engine::SceneObject* other = nullptr;
};

TEST_F(ObjectPoolTest, AnEleventhTakeMakesANewCopyAndAllReturnToTheIdleList) {
  std::vector<engine::SceneObject*> taken;
  for (int i = 0; i < 11; ++i) taken.push_back(pool->GetObject(cloud));
  // A set drops repeats, so a size of eleven shows that no copy was handed out twice.
  EXPECT_EQ(std::set<engine::SceneObject*>(taken.begin(), taken.end()).size(), 11u);
  for (auto* copy : taken) {
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->Name, "CloudParticle");
  }
  EXPECT_TRUE(pool->GetObjectPool(cloud)->empty());
  for (auto* copy : taken) pool->ReturnToPool(*copy, 2.0f);
  Frames(119);
  EXPECT_TRUE(pool->GetObjectPool(cloud)->empty()) << "given back after 2 s of game time";
  // Frame 120 completes the 2 s, and all eleven come back, the extra copy included.
  Frames(1);
  EXPECT_EQ(pool->GetObjectPool(cloud)->size(), 11u);
  EXPECT_FALSE(taken[0]->ActiveSelf());
  EXPECT_EQ(taken[0]->Parent()->Name, "Object Pool");
}

TEST_F(ObjectPoolTest, IdleCopiesAreHandedOutFirstInFirstOut) {
  auto* a = pool->GetObject(cloud);
  auto* b = pool->GetObject(cloud);
  pool->ReturnPooledObject(*b);
  pool->ReturnPooledObject(*a);
  for (int i = 0; i < 8; ++i) pool->GetObject(cloud); // the untouched copies first
  // b was given back before a, so it comes out first once the eight untouched copies are gone.
  EXPECT_EQ(pool->GetObject(cloud), b);
  EXPECT_EQ(pool->GetObject(cloud), a);
}

TEST_F(ObjectPoolTest, ADelayedReturnIsNotTakenAgainBeforeItsTime) {
  auto* first = pool->GetPooledObject(cloud, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), nullptr);
  EXPECT_EQ(first->Position(), glm::vec3(1, 2, 3));
  pool->ReturnToPool(*first, 2.0f);
  // One second, half of the delay, so the copy is still out of the queue.
  Frames(60);
  EXPECT_NE(pool->GetPooledObject(cloud, other), first);
}

TEST_F(ObjectPoolTest, ACopyGivenBackTwiceIsIdleOnceAndGoesToOneCaller) {
  auto* copy = pool->GetObject(cloud);
  pool->ReturnToPool(*copy, 1.0f);
  pool->ReturnPooledObject(*copy);
  pool->ReturnPooledObject(*copy);
  EXPECT_EQ(pool->GetObjectPool(cloud)->size(), 10u);
  // The delayed return was cancelled by the one by hand: once taken again, it stays taken.
  std::vector<engine::SceneObject*> taken;
  for (int i = 0; i < 10; ++i) taken.push_back(pool->GetObject(cloud));
  // It was queued behind the nine untouched copies, so it is the tenth one taken.
  ASSERT_EQ(taken.back(), copy);
  Frames(120);
  EXPECT_TRUE(copy->ActiveSelf());
  EXPECT_TRUE(pool->GetObjectPool(cloud)->empty());
  EXPECT_NE(pool->GetObject(cloud), copy);
}

TEST_F(ObjectPoolTest, ALaterDelayedReturnReplacesAPendingOne) {
  auto* copy = pool->GetObject(cloud);
  pool->ReturnToPool(*copy, 1.0f);
  pool->ReturnToPool(*copy, 3.0f);
  Frames(120);
  EXPECT_TRUE(copy->ActiveSelf()) << "the one-second return no longer stands";
  // 120 + 60 = 180 frames, the full three seconds since the second call.
  Frames(60);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(pool->GetObjectPool(cloud)->size(), 10u);
}

TEST_F(ObjectPoolTest, UnknownTemplatesAndStrangersAreRefused) {
  EXPECT_EQ(pool->GetObject(unknown), nullptr);
  engine::LogCapture log;
  EXPECT_EQ(pool->GetPooledObject(unknown, nullptr), nullptr);
  pool->ReturnPooledObject(*other);
  // The stranger is not queued, but it is switched off all the same.
  EXPECT_FALSE(other->ActiveSelf());
  EXPECT_TRUE(log.Contains("matches no pooled template"));
  // Null means an unknown template; a known one with no idle copies gives an empty list.
  EXPECT_EQ(pool->GetObjectPool(unknown), nullptr);
}

} // namespace
