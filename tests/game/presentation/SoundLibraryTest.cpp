/*
 * Checks the game's clips as plain samples, without launching the game. Entries have to sit at the
 * index of their enum value, be loud, short and different from one another, while the looping
 * clips must join their end to their start smoothly.
 */
#include "game/presentation/SoundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using game::SoundEnum;

int MaxSample(const engine::AudioClip& clip) {
  int peak = 0;
  // Each sample is widened to int before std::abs, so -32768 gives 32768, which 16 bits cannot
  // hold. An empty clip gives 0.
  for (int16_t s : clip.Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(SoundLibrary, EverySoundHasItsOwnAudibleClipNamedAfterIt) {
  const auto& sounds = game::SoundLibrary::Sounds();
  ASSERT_EQ(sounds.size(), static_cast<size_t>(game::SoundEnumCount));
  std::set<std::vector<int16_t>> distinct;
  for (size_t i = 0; i < sounds.size(); ++i) {
    const auto& entry = sounds[i];
    // The order matters beyond this test: the loop test below uses the enum value as an index.
    EXPECT_EQ(static_cast<size_t>(entry.SoundType), i);
    ASSERT_TRUE(entry.Clip);
    EXPECT_EQ(entry.Clip->Name(), game::SoundEnumName(entry.SoundType));
    EXPECT_GT(entry.Volume, 0.0f);
    EXPECT_LE(entry.Volume, 1.0f);
    EXPECT_GT(MaxSample(*entry.Clip), 8000) << entry.Clip->Name();
    EXPECT_LT(entry.Clip->Length(), 1.5) << entry.Clip->Name();
    // The set keeps copies of whole sample lists, so two entries with the same sound collapse into
    // one and the size check after the loop fails.
    distinct.emplace(entry.Clip->Samples().begin(), entry.Clip->Samples().end());
  }
  EXPECT_EQ(distinct.size(), sounds.size());
}

TEST(SoundLibrary, TheLoopsAndTheMusicRepeatWithoutAClick) {
  const auto& sounds = game::SoundLibrary::Sounds();
  for (const auto& clip : {sounds[static_cast<size_t>(SoundEnum::Harvester)].Clip,
                           sounds[static_cast<size_t>(SoundEnum::Machine)].Clip, game::SoundLibrary::Music()}) {
    const auto samples = clip->Samples();
    std::vector<int> steps;
    for (size_t i = 1; i < samples.size(); ++i) steps.push_back(std::abs(samples[i] - samples[i - 1]));
    // Puts the median step at the middle index without a full sort. For steps 1, 9, 3, 2, 5 that
    // is index 2 with the value 3, so a jump of 4 from end to start would fail. A clip needs at
    // least two samples, or there is no step to read.
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2), steps.end());
    // From the last sample on into the first: no bigger a step than a typical one inside the clip.
    EXPECT_LE(std::abs(samples.front() - samples.back()), steps[steps.size() / 2]) << clip->Name();
  }
  EXPECT_GE(game::SoundLibrary::Music()->Length(), 4.0);
  EXPECT_EQ(game::SoundLibrary::Music()->Name(), "Music");
}

TEST(SoundLibrary, ClipsAreMadeOnceAndShared) {
  EXPECT_EQ(game::SoundLibrary::Sounds()[0].Clip, game::SoundLibrary::Sounds()[0].Clip);
  EXPECT_EQ(&game::SoundLibrary::Music(), &game::SoundLibrary::Music());
}

} // namespace
