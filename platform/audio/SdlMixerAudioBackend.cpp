#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/log/Log.h"

namespace engine {

namespace {

// Every sound, music included, plays as a chunk on a mixer channel: SDL_mixer's music stream
// ignores channel volumes, and the game needs one gain rule for all of its players.
class SdlMixerAudioBackend final : public AudioBackend {
 public:
  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Error(std::string("[Audio] SDL audio unavailable: ") + SDL_GetError());
      return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      Log::Error(std::string("[Audio] cannot open the audio device: ") + Mix_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    channels_.assign(static_cast<size_t>(Mix_AllocateChannels(32)), 0);
    open_ = true;
    return true;
  }

  ~SdlMixerAudioBackend() override {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  const char* Name() const override { return "sdl_mixer"; }

  std::shared_ptr<AudioClipData> LoadClip(const std::string& path) override {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
      Log::Error("[Audio] cannot load clip " + path + ": " + Mix_GetError());
      return nullptr;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    auto clip = std::make_shared<AudioClipData>();
    clip->name = path;
    clip->seconds = bytesPerFrame > 0 && freq > 0 ? static_cast<float>(chunk->alen) / bytesPerFrame / freq : 0.0f;
    clip->native = chunk;
    clip->release = [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); };
    return clip;
  }

  int Play(const std::shared_ptr<AudioClipData>& clip, bool loop, float gain) override {
    if (!clip || !clip->native) return 0;
    auto* chunk = static_cast<Mix_Chunk*>(clip->native);
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) {
      // Every channel is busy: double them and try once more.
      channels_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(channels_.size()) * 2)), 0);
      ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
      if (ch < 0) {
        Log::Error(std::string("[Audio] cannot play: ") + Mix_GetError());
        return 0;
      }
    }
    Mix_Volume(ch, static_cast<int>(gain * MIX_MAX_VOLUME + 0.5f));
    playing_.resize(channels_.size());
    playing_[static_cast<size_t>(ch)] = clip;  // keep the samples alive while they sound
    generation_ = generation_ % 400000 + 1;
    int id = generation_ * CHANNEL_SPAN + ch;
    channels_[static_cast<size_t>(ch)] = id;
    return id;
  }

  void Stop(int voice) override {
    int ch = Channel(voice);
    if (ch >= 0) Mix_HaltChannel(ch);
  }
  bool IsPlaying(int voice) const override {
    int ch = Channel(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
  }
  void SetGain(int voice, float gain) override {
    int ch = Channel(voice);
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(gain * MIX_MAX_VOLUME + 0.5f));
  }
  void Update(float) override {}

 private:
  // The channel a voice is on, or -1 once another voice has taken it.
  int Channel(int voice) const {
    if (voice <= 0) return -1;
    int ch = voice % CHANNEL_SPAN;
    if (ch >= static_cast<int>(channels_.size()) || channels_[static_cast<size_t>(ch)] != voice) return -1;
    return ch;
  }

  static constexpr int CHANNEL_SPAN = 4096;  // voice id = generation * span + channel
  bool open_ = false;
  std::vector<int> channels_;  // voice id per channel
  std::vector<std::shared_ptr<AudioClipData>> playing_;
  int generation_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSdlMixerAudioBackend() {
  auto backend = std::make_unique<SdlMixerAudioBackend>();
  if (!backend->Open()) return nullptr;
  return backend;
}

}  // namespace engine
