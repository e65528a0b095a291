/*
 * Checks the SDL audio device against drivers chosen through the environment. One test follows a
 * voice from play through an update to its stop, on a driver that needs no hardware. The other
 * names a driver that does not exist and expects a whole engine to come up silent with a single
 * log line. Both set the driver before anything opens audio.
 */
#include "engine/audio/SdlAudio.h"

#include "engine/audio/AudioSynth.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/store/MemoryStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Picks SDL's audio driver for one test and puts the environment back after.
class AudioDriver {
public:
  explicit AudioDriver(const char* name) {
    // Copied into a string because setenv may invalidate the pointer getenv returned. An unset
    // variable stays nullopt, which keeps it distinct from one set to empty.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) _old = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (_old)
      setenv("SDL_AUDIODRIVER", _old->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

private:
  std::optional<std::string> _old;
};

TEST(SdlAudio, PlaysAndStopsThroughTheMixer) {
  AudioDriver driver("dummy"); // SDL's driver that plays to nowhere, so no sound card is needed
  std::string error;
  auto audio = engine::SdlAudio::Open(&error);
  ASSERT_TRUE(audio) << error;
  EXPECT_EQ(audio->BackendName(), "sdl_mixer");
  EXPECT_EQ(audio->DriverName(), "dummy");
  EXPECT_FALSE(engine::SdlAudio::Open(&error)) << "the mixer is process-wide";

  const auto clip = engine::ClipFromSamples("Tone", engine::SynthTone({.Seconds = 2.0f, .Shape = {}}));
  const auto voice = audio->Play(clip, 0.5f, 1.0f, false);
  EXPECT_TRUE(audio->IsPlaying(voice));
  audio->Update(1.0 / 60.0);
  EXPECT_TRUE(audio->IsPlaying(voice));
  audio->Stop(voice);
  EXPECT_FALSE(audio->IsPlaying(voice));
}

TEST(SdlAudio, AWindowRunWithoutADeviceFallsBackToSilenceWithOneLine) {
  AudioDriver driver("no-such-driver");
  // Capturing starts before the engine is built, so the line logged during start-up is caught.
  engine::LogCapture log;
  engine::EngineSettings settings;
  settings.Headless = false;
  engine::Engine engine(settings, std::make_unique<engine::MemoryStore>());
  EXPECT_EQ(engine.Audio().BackendName(), "silent");
  size_t lines = 0;
  // Counting matches instead of asking for one makes a repeated notice fail the test too.
  for (const auto& line : log.Lines()) lines += line.find("audio: no output device") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1u);
}

} // namespace
