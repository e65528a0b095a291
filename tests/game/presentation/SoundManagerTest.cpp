/*
 * Plays effects and music in a launched game and reads the outcome from the silent audio device,
 * which records the clips started, their volume and how loud they are heard. The sound manager
 * takes clip and volume from its list and the source from the area the player is in, so tests
 * switch the area or edit the list before they play. The settings live in the store, which carries
 * them over a restart. Clearing the record after launch leaves only the sounds a test makes
 * itself.
 */
#include "game/presentation/SoundManager.h"

#include "engine/audio/SilentAudio.h"
#include "engine/log/Log.h"
#include "game/core/EX_GameManager.h"
#include "game/presentation/MusicController.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

using game::SoundEnum;

// The game as it starts: in the base, effects and music on.
class SoundManagerTest : public testing_support::GameFixture {
protected:
  void SetUp() override {
    Launch();
    Audio().ClearRecord();
  }
  game::SoundManager& Sound() { return *game::SoundManager::Instance(Services()); }
  engine::SilentAudio& Audio() { return dynamic_cast<engine::SilentAudio&>(host->Engine().Audio()); }
  game::MusicController& Music() { return *game::MusicController::Instance(Services()); }
  // Switches to the field by hand. The two area objects and the isInBase flag are separate state,
  // so all three are changed together to agree.
  void EnterField() {
    auto& gm = *game::EX_GameManager::Instance(Services());
    gm.BaseArea->SetActive(false);
    gm.FarmArea->SetActive(true);
    gm.isInBase = false;
  }
  // The volume of the list entry alone, before the sound setting is multiplied in.
  float EntryVolume(SoundEnum type) { return Sound().GetAudioVolume(type); }
};

TEST_F(SoundManagerTest, EveryEffectPlaysOnceAtItsVolumeTimesTheSoundSetting) {
  struct Case {
    float setting;
  } cases[] = {{1.0f}, {0.0f}};
  for (const auto& c : cases) {
    Sound().SetSoundVolume(c.setting);
    Audio().ClearRecord();
    Sound().PlaySound(SoundEnum::Collect);
    const auto* played = Audio().LastPlayed();
    ASSERT_NE(played, nullptr) << c.setting;
    EXPECT_EQ(played->ClipName(), "Collect");
    EXPECT_FLOAT_EQ(played->Volume, EntryVolume(SoundEnum::Collect) * c.setting);
    EXPECT_FALSE(played->Loop);
  }
  // The manager keeps its own count, which ClearRecord on the device does not touch. A play at
  // setting 0 counts too, so the two cases add up to 2.
  EXPECT_EQ(Sound().PlayedCount(SoundEnum::Collect), 2);
}

TEST_F(SoundManagerTest, EffectsPlayOnTheSourceOfTheAreaThePlayerIsIn) {
  Sound().PlaySound(SoundEnum::Button);
  EXPECT_TRUE(Sound().SoundSourceFarm->IsPlaying());
  EXPECT_FALSE(Sound().SoundSourceField->IsPlaying());

  // Without this stop, the first button sound could still be playing on the farm source and blur
  // which source the second call chose.
  Sound().SoundSourceFarm->Stop();
  EnterField();
  Sound().PlaySound(SoundEnum::Button);
  EXPECT_TRUE(Sound().SoundSourceField->IsPlaying());
  EXPECT_FALSE(Sound().SoundSourceFarm->IsPlaying());
  EXPECT_FLOAT_EQ(Audio().LastPlayed()->Heard, EntryVolume(SoundEnum::Button)) << "the field's listener hears it";
}

TEST_F(SoundManagerTest, OnlyTheFirstEntryOfATypePlaysAndATypeWithoutOneIsSilent) {
  auto& sounds = Sound().Sounds;
  const auto other = std::make_shared<const engine::AudioClip>("OtherButton", std::vector<int16_t>(100));
  // At the front of the list, this entry comes before the Button entry already there. The lookup
  // takes the first match, so the other clip plays at 0.25 and the old one stays unused.
  sounds.insert(sounds.begin(), game::SoundData{SoundEnum::Button, other, 0.25f});
  Sound().PlaySound(SoundEnum::Button);
  EXPECT_EQ(Audio().LastPlayed()->ClipName(), "OtherButton");
  EXPECT_FLOAT_EQ(Audio().LastPlayed()->Volume, 0.25f);
  EXPECT_EQ(Sound().GetAudioClip(SoundEnum::Button), other);
  EXPECT_EQ(Audio().PlayedCount("Button"), 0u);

  std::erase_if(sounds, [](const game::SoundData& d) { return d.SoundType == SoundEnum::Sell; });
  Audio().ClearRecord();
  Sound().PlaySound(SoundEnum::Sell);
  EXPECT_EQ(Audio().PlayedCount(), 0u);
  // A type without an entry is not counted by the manager either, so its count tells of sounds
  // really started.
  EXPECT_EQ(Sound().PlayedCount(SoundEnum::Sell), 0);
}

TEST_F(SoundManagerTest, TheLoopsOfTheHarvesterAndTheMachinesComeFromTheList) {
  for (SoundEnum loop : {SoundEnum::Harvester, SoundEnum::Machine}) {
    const auto& clip = Sound().GetAudioClip(loop);
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->Length(), 0.5);
    EXPECT_GT(Sound().GetAudioVolume(loop), 0.0f);
  }
  // A scene without the entry: an error naming it, once, and a safe answer.
  std::erase_if(Sound().Sounds, [](const game::SoundData& d) { return d.SoundType == SoundEnum::Machine; });
  engine::LogCapture log;
  EXPECT_EQ(Sound().GetAudioClip(SoundEnum::Machine), nullptr);
  EXPECT_FLOAT_EQ(Sound().GetAudioVolume(SoundEnum::Machine), 1.0f);
  // The clip lookup and the volume lookup above leave one line between them.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("no entry for Machine"));
}

TEST_F(SoundManagerTest, SwitchingEffectsOffStopsTheOnePlayingNow) {
  Sound().PlaySound(SoundEnum::LevelUp);
  ASSERT_TRUE(Sound().SoundSourceFarm->IsPlaying());
  Sound().SetSoundVolume(0.0f);
  EXPECT_FALSE(Sound().SoundSourceFarm->IsPlaying());
  // The default of -1 tells a missing key from a stored 0; with 0 as the default, a setting that
  // was never written would pass.
  EXPECT_FLOAT_EQ(host->Engine().Store().GetFloat("SoundVolume", -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(Value("get SoundVolume float").get<float>(), 0.0f);
}

TEST_F(SoundManagerTest, StopSoundInAFieldStopsTheFieldAndTheHarvesterAndResetsItsTimer) {
  EnterField();
  auto& harvester = *Sound().HarvesterSoundSourceField;
  harvester.Object().SetActive(true);
  // The loop is started straight on the harvester's own source, not through PlaySound, so
  // StopSound has two separate sources to silence in the field.
  harvester.PlayOneShot(Sound().GetAudioClip(SoundEnum::Harvester));
  Sound().PlaySound(SoundEnum::Sell);
  int timerResets = 0;
  auto token = Sound().HarvesterSoundStopped.Subscribe([&] { ++timerResets; });

  Sound().StopSound();
  EXPECT_FALSE(Sound().SoundSourceField->IsPlaying());
  EXPECT_FALSE(harvester.IsPlaying());
  EXPECT_EQ(timerResets, 1);
}

TEST_F(SoundManagerTest, StopSoundInTheBaseStopsOnlyTheBase) {
  int timerResets = 0;
  auto token = Sound().HarvesterSoundStopped.Subscribe([&] { ++timerResets; });
  Sound().PlaySound(SoundEnum::Upgrade);
  Sound().StopSound();
  EXPECT_FALSE(Sound().SoundSourceFarm->IsPlaying());
  // In the base the harvester signal is not raised, so its timer is left alone.
  EXPECT_EQ(timerResets, 0);
  EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(SoundManagerTest, ARewardedVideoSilencesMusicAndEffectsUntilItCloses) {
  auto& audio = host->Engine().Audio();
  ASSERT_FLOAT_EQ(Music().MusicSource->HeardVolume(), game::MusicController::MusicLevel);

  Sound().MuteAll();
  EXPECT_TRUE(Sound().soundMuted);
  // Muting works by leaving the engine without an active listener. Sources go on playing but are
  // heard at 0, and that holds for the music already running as well as for an effect started
  // during the mute.
  EXPECT_EQ(audio.ActiveListener(), nullptr);
  EXPECT_FLOAT_EQ(Music().MusicSource->HeardVolume(), 0.0f);
  Sound().PlaySound(SoundEnum::Button);
  EXPECT_FLOAT_EQ(Audio().LastPlayed()->Heard, 0.0f);
  Value("frames 30");
  EXPECT_TRUE(Music().IsPlaying()) << "muted, not stopped";

  Sound().UnMuteAll();
  EXPECT_FALSE(Sound().soundMuted);
  // The player is in the base, so the farm's listener is the one that becomes active again.
  EXPECT_EQ(audio.ActiveListener(), Sound().AudioListenerFarm.Get());
  EXPECT_FLOAT_EQ(Music().MusicSource->HeardVolume(), game::MusicController::MusicLevel);
  Sound().PlaySound(SoundEnum::Button);
  EXPECT_FLOAT_EQ(Audio().LastPlayed()->Heard, EntryVolume(SoundEnum::Button));
}

TEST_F(SoundManagerTest, UnMuteAllWithoutAMuteChangesNothing) {
  // The listener is switched off by hand, with no MuteAll before it. UnMuteAll has to leave it
  // off; enabling the listener without looking at soundMuted would turn it on here.
  Sound().AudioListenerFarm->SetEnabled(false);
  Sound().UnMuteAll();
  EXPECT_FALSE(Sound().AudioListenerFarm->Enabled());
  EXPECT_FALSE(Sound().soundMuted);
}

TEST_F(SoundManagerTest, TheMusicPlaysAtSevenHundredthsWhenOnAndSilentWhenOff) {
  struct Case {
    float setting;
    float volume;
  } cases[] = {{1.0f, 0.07f}, {0.0f, 0.0f}, {1.0f, 0.07f}};
  // The source gets the setting times 0.07, while MusicVolume gives back the bare setting: 1 is
  // stored as 1 and played at 0.07. The last case repeats the first to show that the music comes
  // back after 0.
  for (const auto& c : cases) {
    Sound().SetMusicVolume(c.setting);
    EXPECT_FLOAT_EQ(Music().MusicSource->Volume(), c.volume) << c.setting;
    EXPECT_FLOAT_EQ(game::SoundManager::MusicVolume(Services()), c.setting);
  }
}

TEST_F(SoundManagerTest, StoredSettingsHoldAfterARestart) {
  Sound().SetMusicVolume(0.0f);
  Sound().SetSoundVolume(0.0f);
  Value("restart");
  // Sound(), Music() and Audio() look their object up on each call, so they can be used after the
  // restart, where a pointer kept from before might not be valid.
  EXPECT_FLOAT_EQ(Music().MusicSource->Volume(), 0.0f);
  Sound().PlaySound(SoundEnum::Drop);
  EXPECT_FLOAT_EQ(Audio().LastPlayed()->Volume, 0.0f);
}

} // namespace
