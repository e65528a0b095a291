/*
 * Checks how an audio source starts, restarts, layers, silences and stops its sounds. The tests
 * drive a source in a small scene and then ask the engine's silent device what is playing and with
 * which settings, so no sound hardware is needed. Time passes only through Frames, which makes the
 * moment a clip ends exact. The fixture loads the scene and gives the source a one-second clip
 * before each test.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/SilentAudio.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// Makes a clip of zero samples, as only its length matters to these tests. The count is the
// seconds times the sample rate, cut to a whole number.
std::shared_ptr<const engine::AudioClip> Clip(std::string name, double seconds) {
  return std::make_shared<const engine::AudioClip>(
      std::move(name), std::vector<int16_t>(static_cast<size_t>(seconds * engine::AudioClip::SampleRate)));
}

// A speaker and the ears that hear it.
class AudioSourceTest : public testing_support::EngineFixture {
protected:
  // The base class must set up first, because loading the scene needs its engine. The callback has
  // filled the three pointers by the time LoadScene returns, and the clip assignment relies on
  // that.
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene([this](engine::Scene& s) {
      listener = &s.CreateObject("Ears").AddComponent<engine::AudioListener>();
      speakerObject = &s.CreateObject("Speaker");
      source = &speakerObject->AddComponent<engine::AudioSource>();
    });
    source->Clip = Clip("Song", 1.0);
  }
  // The cast is on a reference, so it throws std::bad_cast if the engine runs with another device.
  engine::SilentAudio& Audio() { return dynamic_cast<engine::SilentAudio&>(engine->Audio()); }

  // These point at objects in the loaded scene and do not own them. Destroying an object there
  // leaves its pointer dangling.
  engine::AudioListener* listener = nullptr;
  engine::SceneObject* speakerObject = nullptr;
  engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, TheEngineOwnsASilentDeviceInHeadlessRuns) {
  EXPECT_EQ(engine->Audio().BackendName(), "silent");
  EXPECT_EQ(engine->Audio().ActiveListener(), listener);
}

TEST_F(AudioSourceTest, PlayRunsTheClipOnceAtTheSourcesSettingsUntilItEnds) {
  source->SetVolume(0.5f);
  source->SetPitch(2.0f);
  source->Play();
  const auto* played = Audio().LastPlayed();
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(played->ClipName(), "Song");
  EXPECT_FLOAT_EQ(played->Volume, 0.5f);
  EXPECT_FLOAT_EQ(played->Pitch, 2.0f);
  EXPECT_FALSE(played->Loop);
  // One second of clip at pitch 2 lasts 0.5 s, or 30 frames of 1/60 s. It must still play after 29
  // and be over after one more.
  Frames(29);
  EXPECT_TRUE(source->IsPlaying());
  Frames(1); // one second of clip at double speed
  EXPECT_FALSE(source->IsPlaying());

  source->Loop = true;
  source->Play();
  // 180 frames are 3 s, six times the clip's 0.5 s at this pitch, so only looping can keep it
  // playing.
  Frames(180);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(Audio().LastPlayed()->Loop);
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheClipWhileOneShotsOverlap) {
  source->Play();
  source->Play();
  EXPECT_EQ(engine->Audio().PlayingCount(), 1);
  source->PlayOneShot(Clip("Click", 1.0), 0.5f);
  source->PlayOneShot(Clip("Click", 1.0), 0.25f);
  // The restarted clip counts once and each one-shot adds its own: 1 + 2 = 3.
  EXPECT_EQ(engine->Audio().PlayingCount(), 3);
  EXPECT_FLOAT_EQ(Audio().LastPlayed()->Volume, 0.25f);

  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  // Stop ends the one-shots too, not only the main clip.
  EXPECT_EQ(engine->Audio().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, TooManyOneShotsCutTheOldest) {
  const auto click = Clip("Click", 1.0);
  // Three more than the limit are started. The main clip is not playing, so the count below is of
  // one-shots alone and must stay at the limit.
  for (size_t i = 0; i < engine::AudioSource::MaxOneShots + 3; ++i) source->PlayOneShot(click);
  EXPECT_EQ(engine->Audio().PlayingCount(), static_cast<int>(engine::AudioSource::MaxOneShots));
  source->Stop();
  EXPECT_EQ(engine->Audio().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, VolumeMuteAndTheListenerReachWhatPlaysAtOnce) {
  source->Loop = true;
  source->Play();
  EXPECT_FLOAT_EQ(source->HeardVolume(), 1.0f);
  source->SetVolume(0.3f);
  EXPECT_FLOAT_EQ(source->HeardVolume(), 0.3f);
  source->SetMute(true);
  EXPECT_FLOAT_EQ(source->HeardVolume(), 0.0f);
  source->SetMute(false);
  // Muting leaves the set volume as it was, so unmuting brings 0.3 back.
  EXPECT_FLOAT_EQ(source->HeardVolume(), 0.3f);

  listener->SetEnabled(false);
  EXPECT_FLOAT_EQ(source->HeardVolume(), 0.0f);
  EXPECT_TRUE(source->IsPlaying()) << "silenced, not stopped";
  listener->SetEnabled(true);
  EXPECT_FLOAT_EQ(source->HeardVolume(), 0.3f);

  // The volume is kept within 0 to 1: 1.7 becomes 1 and -1 becomes 0.
  source->SetVolume(1.7f);
  EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
  source->SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
}

TEST_F(AudioSourceTest, AHiddenDisabledOrDestroyedSourceStopsAndPlaysNothing) {
  source->Loop = true;
  source->Play();
  speakerObject->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  // Both calls are ignored while the object is inactive; they are not queued for later.
  source->Play();
  source->PlayOneShot(Clip("Click", 1.0));
  EXPECT_EQ(engine->Audio().PlayingCount(), 0);

  speakerObject->SetActive(true);
  source->Play();
  source->SetEnabled(false);
  EXPECT_EQ(engine->Audio().PlayingCount(), 0);

  source->SetEnabled(true);
  source->Play();
  Active().Destroy(*speakerObject);
  // No frame runs between the destruction and this check, so the sound has to stop at once.
  EXPECT_EQ(engine->Audio().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheSourceIsEnabled) {
  auto& object = Active().CreateObject("Radio");
  // The object is switched off first so that the clip and the flag are in place when the source
  // becomes enabled. Activating the object is then what starts the clip.
  object.SetActive(false);
  auto& radio = object.AddComponent<engine::AudioSource>();
  radio.Clip = Clip("Radio", 1.0);
  radio.PlayOnAwake = true;
  object.SetActive(true);
  EXPECT_TRUE(radio.IsPlaying());
  EXPECT_EQ(Audio().LastPlayed()->ClipName(), "Radio");
}

} // namespace
