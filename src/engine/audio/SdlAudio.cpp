/*
 * Maps each voice slot straight onto the mixer channel of the same number and wraps clip samples
 * in cached chunks without copying them. Opening starts the SDL audio subsystem, then the mixer,
 * then sets the process-wide flag; the destructor undoes this in reverse after halting playback
 * and freeing the chunks.
 */
#include "engine/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool g_open = false;
}

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return std::unique_ptr<SdlAudio>();
  };
  if (g_open) return fail("the audio device is already open");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL audio: ") + SDL_GetError());
  // No format changes allowed: clips are fed to the mixer as they are, mono 16-bit at 44.1 kHz,
  // and SDL converts for the hardware.
  if (Mix_OpenAudioDevice(AudioClip::SampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
    // The message is copied before the subsystem shuts down, which could change the stored error.
    std::string why = std::string("SDL_mixer: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(std::move(why));
  }
  Mix_AllocateChannels(MaxVoices);
  g_open = true;
  return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
  // Halts every channel first, so no chunk is freed while it is still being played.
  Mix_HaltChannel(-1);
  for (auto& [clip, cached] : _chunks) Mix_FreeChunk(cached.Chunk);
  _chunks.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

std::string SdlAudio::DriverName() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

Mix_Chunk* SdlAudio::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = _chunks.find(clip.get()); it != _chunks.end()) return it->second.Chunk;
  const auto samples = clip->Samples();
  // The mixer only reads the buffer; the cache keeps the clip alive as long as the chunk.
  auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data()));
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(samples.size_bytes()));
  if (chunk) _chunks.emplace(clip.get(), CachedChunk{clip, chunk});
  return chunk;
}

bool SdlAudio::StartVoice(int slot, const VoiceStart& start) {
  // An empty clip has nothing to play, so the start is refused before a chunk is cached.
  if (start.Clip->SampleCount() == 0) return false;
  Mix_Chunk* chunk = ChunkFor(start.Clip);
  if (!chunk) return false;
  // Set before playback begins, so the first samples do not sound at the level left by the
  // channel's previous voice.
  SetVoiceVolume(slot, start.Heard);
  return Mix_PlayChannel(slot, chunk, start.Loop ? -1 : 0) == slot;
}

void SdlAudio::StopVoice(int slot) { Mix_HaltChannel(slot); }

void SdlAudio::SetVoiceVolume(int slot, float heard) {
  // Maps 0..1 onto the mixer's integer scale of 0 to 128, so 0.5 becomes 64.
  Mix_Volume(slot, static_cast<int>(std::lround(std::clamp(heard, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

// The channel itself tells when it has ended, so the timing arguments are not needed.
bool SdlAudio::VoiceFinished(int slot, double, double, bool) const { return Mix_Playing(slot) == 0; }

} // namespace engine
