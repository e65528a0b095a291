/*
 * Checks in a launched game that one looping track starts by itself, runs on when the scene is
 * loaded again and stays under a single controller. The tests compare controller pointers to show
 * that the same object lives on, and read the play count of the silent audio device to show that
 * the clip was not started a second time.
 */
#include "game/presentation/MusicController.h"

#include "engine/audio/SilentAudio.h"
#include "game/scene/GameScenes.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class MusicControllerTest : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
  // The cast to a reference throws std::bad_cast if the host runs on another audio device, so a
  // wrong setup cannot pass unnoticed.
  engine::SilentAudio& Audio() { return dynamic_cast<engine::SilentAudio&>(host->Engine().Audio()); }
};

TEST_F(MusicControllerTest, OneLoopingTrackStartsWithTheGameAndPlayMusicNeverRestartsIt) {
  auto* music = game::MusicController::Instance(Services());
  ASSERT_TRUE(music->IsPlaying());
  EXPECT_EQ(Audio().PlayedCount("Music"), 1u);
  const auto* track = music->MusicSource->Clip.get();
  EXPECT_GE(track->Length(), 4.0);
  EXPECT_LE(track->Length(), 20.0);
  EXPECT_TRUE(music->MusicSource->Loop);
  music->PlayMusic();
  EXPECT_EQ(Audio().PlayedCount("Music"), 1u);
}

TEST_F(MusicControllerTest, TheMusicRunsOnAcrossReloadsOfTheGameScene) {
  auto* music = game::MusicController::Instance(Services());
  host->Engine().Scenes().LoadScene(game::GameSceneIndex);
  Value("frames 3");
  EXPECT_EQ(game::MusicController::Instance(Services()), music);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(Audio().PlayedCount("Music"), 1u) << "not started again";
  EXPECT_FLOAT_EQ(music->MusicSource->HeardVolume(), game::MusicController::MusicLevel)
      << "the new scene's listener hears it";
}

TEST_F(MusicControllerTest, ALaterControllerDestroysItself) {
  auto* music = game::MusicController::Instance(Services());
  auto& second = host->Engine().Scenes().ActiveScene()->CreateObject("Music2");
  auto& late = second.AddComponent<game::MusicController>();
  // No frame runs after AddComponent, so the newcomer has to give way, together with its object,
  // within that call.
  EXPECT_TRUE(late.IsDestroyed());
  EXPECT_TRUE(second.IsDestroyed());
  EXPECT_EQ(game::MusicController::Instance(Services()), music);
}

} // namespace
