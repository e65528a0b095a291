// Particle bursts, simulated by the engine's update step without any graphics context.
#include "engine/render/ParticleSystem.h"

#include "engine/scene/SceneObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ParticleSystemTest : public testing_support::EngineFixture {
protected:
  // With these settings lifetimes run from 0.5 to 1 second. The object stands away from the
  // origin, so a burst that ignored its position would be noticed.
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene([this](engine::Scene& scene) {
      auto& object = scene.CreateObject("Cloud");
      object.LocalPosition = {2.0f, 1.0f, -3.0f};
      burst = &object.AddComponent<engine::ParticleSystem>();
      burst->Count = 12;
      burst->Lifetime = 1.0f;
      burst->LifetimeVariance = 0.5f;
      burst->Speed = 2.0f;
    });
  }
  // Copies the particles, because the next Play or frame changes the ones the system holds.
  std::vector<engine::Particle> Snapshot() const { return {burst->Particles().begin(), burst->Particles().end()}; }

  engine::ParticleSystem* burst = nullptr;
};

TEST_F(ParticleSystemTest, ABurstLivesAsLongAsItsLongestParticle) {
  EXPECT_FALSE(burst->IsPlaying());
  burst->Play();
  ASSERT_TRUE(burst->IsPlaying());
  EXPECT_EQ(burst->Particles().size(), 12u);
  for (const auto& p : burst->Particles()) {
    EXPECT_EQ(p.Position, glm::vec3(2.0f, 1.0f, -3.0f)) << "thrown from the object";
    EXPECT_GE(p.Lifetime, 0.5f);
    EXPECT_LE(p.Lifetime, 1.0f);
    // Speeds are spread between half of Speed and the whole of it, here 1 to 2; the small
    // allowance is for rounding.
    EXPECT_LE(glm::length(p.Velocity), 2.0f + 1e-4f);
    EXPECT_GE(glm::length(p.Velocity), 1.0f - 1e-4f);
  }
  // A frame is 1/60 second, so 29 of them take 0.483 s and even a particle with the minimum life
  // of 0.5 s is still there.
  Frames(29); // just under the shortest possible life
  EXPECT_EQ(burst->Particles().size(), 12u);
  for (const auto& p : burst->Particles()) {
    EXPECT_LT(burst->ColorOf(p).a, 1.0f) << "fading as it ages";
    EXPECT_GT(burst->SizeOf(p), p.Size * 0.5f) << "growing";
  }
  // That makes 60 frames, the longest life possible, so the last particle has gone and the system
  // stops playing by itself.
  Frames(31); // one second in all
  EXPECT_TRUE(burst->Particles().empty());
  EXPECT_FALSE(burst->IsPlaying());
}

TEST_F(ParticleSystemTest, TheSameSeedThrowsTheSameBurst) {
  burst->Play();
  Frames(10);
  const auto first = Snapshot();
  // Play starts over from the seed, even with the first burst still in flight, so the same number
  // of frames leads to exactly equal positions.
  burst->Play();
  Frames(10);
  const auto second = Snapshot();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].Position, second[i].Position);

  burst->Seed = 7;
  burst->Play();
  Frames(10);
  EXPECT_NE(Snapshot()[0].Position, first[0].Position) << "another seed, another burst";
}

TEST_F(ParticleSystemTest, StoppingOrHidingEndsTheBurst) {
  burst->Play();
  burst->Stop();
  EXPECT_FALSE(burst->IsPlaying());

  burst->Play();
  burst->Object().SetActive(false);
  // Hiding clears the burst rather than pausing it, so showing the object again needs a new Play.
  EXPECT_FALSE(burst->IsPlaying()) << "a pooled burst put away does not resume mid-flight";
  burst->Object().SetActive(true);
  EXPECT_FALSE(burst->IsPlaying());
}

TEST_F(ParticleSystemTest, GameTimeDrivesTheFlight) {
  burst->Gravity = {0.0f, -10.0f, 0.0f};
  // Without a starting speed gravity is the only motion, and without variance every particle lives
  // the full second, so index 0 is still valid after the 30 frames below.
  burst->Speed = 0.0f;
  burst->LifetimeVariance = 0.0f;
  burst->Play();
  engine->SetTimeScale(0.0);
  // Frames still run at time scale 0, but they add no game time, so the age stays exactly 0.
  Frames(10);
  EXPECT_EQ(burst->Particles()[0].Age, 0.0f) << "paused game time holds the burst";
  engine->SetTimeScale(1.0);
  // Half of 10 * 0.5 * 0.5 is 1.25. Moving in steps of 1/60 s lands a few hundredths off that,
  // which the tolerance of 0.1 allows for.
  Frames(30);
  // Half a second of falling from 1 m drops it about 1.25 m.
  EXPECT_NEAR(burst->Particles()[0].Position.y, 1.0f - 1.25f, 0.1f);
}

} // namespace
