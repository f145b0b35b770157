#pragma once
// Where sound is actually made. The SDL_mixer backend plays through the sound card (or SDL's
// dummy driver); the null backend plays nothing but keeps time on the game clock, so a headless
// run knows when a clip would have ended.
#include <memory>
#include <string>

namespace engine {

struct AudioClipData;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  // Decodes a WAV file; null on failure (logged).
  virtual std::shared_ptr<AudioClipData> LoadClip(const std::string& path) = 0;
  // Starts a voice and returns its id (> 0), or 0 when it cannot play.
  virtual int Play(const std::shared_ptr<AudioClipData>& clip, bool loop, float gain) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetGain(int voice, float gain) = 0;
  // Once per frame with the frame's game-time length.
  virtual void Update(float dt) = 0;
};

// Clip contents as a backend holds them; `seconds` is known to every backend.
struct AudioClipData {
  std::string name;
  float seconds = 0.0f;
  void* native = nullptr;  // backend-owned decoded samples
  void (*release)(void*) = nullptr;
  ~AudioClipData() {
    if (release && native) release(native);
  }
};

std::unique_ptr<AudioBackend> CreateNullAudioBackend();
// Opens the audio device through SDL_mixer; null (logged) when no device can be opened.
std::unique_ptr<AudioBackend> CreateSdlMixerAudioBackend();

}  // namespace engine
