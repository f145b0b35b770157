/*
 * Simulates playback with a countdown per voice. Loading takes a clip's length from its WAV
 * header, Play starts a countdown from that length, and Update lowers it by the frame time and
 * drops voices that have run out. A voice counts as playing for as long as it is in the map.
 */
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/log/Log.h"

namespace engine {

namespace {

// Reads the length of a PCM WAV file from its header without decoding the samples.
float WavSeconds(const std::string& path, bool& ok) {
  // Becomes true only when a data chunk follows a fmt chunk with a nonzero byte rate.
  ok = false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0.0f;
  unsigned char h[12];
  float seconds = 0.0f;
  uint32_t byteRate = 0;
  if (std::fread(h, 1, 12, f) == 12 && std::memcmp(h, "RIFF", 4) == 0 && std::memcmp(h + 8, "WAVE", 4) == 0) {
    unsigned char ch[8];
    while (std::fread(ch, 1, 8, f) == 8) {
      // Chunk sizes are little-endian; the cast keeps the top byte's shift out of the sign bit.
      uint32_t size = ch[4] | (ch[5] << 8) | (ch[6] << 16) | (static_cast<uint32_t>(ch[7]) << 24);
      if (std::memcmp(ch, "fmt ", 4) == 0 && size >= 16) {
        unsigned char fmt[16];
        if (std::fread(fmt, 1, 16, f) != 16) break;
        byteRate = fmt[8] | (fmt[9] << 8) | (fmt[10] << 16) | (static_cast<uint32_t>(fmt[11]) << 24);
        // Chunks are padded to an even length: for size 17, 16 bytes are read and 1 + 1 are
        // skipped.
        std::fseek(f, static_cast<long>(size - 16 + (size & 1)), SEEK_CUR);
      } else if (std::memcmp(ch, "data", 4) == 0) {
        if (byteRate > 0) {
          // Bytes over bytes per second: 176400 at 88200 gives 2 seconds.
          seconds = static_cast<float>(size) / static_cast<float>(byteRate);
          ok = true;
        }
        break;
      } else {
        std::fseek(f, static_cast<long>(size + (size & 1)), SEEK_CUR);
      }
    }
  }
  std::fclose(f);
  return seconds;
}

class NullAudioBackend final : public AudioBackend {
 public:
  const char* Name() const override { return "null"; }

  std::shared_ptr<AudioClipData> LoadClip(const std::string& path) override {
    bool ok = false;
    float seconds = WavSeconds(path, ok);
    if (!ok) {
      Log::Error("[Audio] cannot read clip " + path);
      return nullptr;
    }
    auto clip = std::make_shared<AudioClipData>();
    clip->name = path;
    clip->seconds = seconds;
    return clip;
  }

  int Play(const std::shared_ptr<AudioClipData>& clip, bool loop, float) override {
    if (!clip) return 0;
    // Ids start at 1 because 0 means that nothing plays.
    int id = nextId_++;
    voices_[id] = Voice{clip->seconds, loop};
    return id;
  }
  void Stop(int voice) override { voices_.erase(voice); }
  bool IsPlaying(int voice) const override { return voices_.count(voice) != 0; }
  void SetGain(int, float) override {}
  void Update(float dt) override {
    for (auto it = voices_.begin(); it != voices_.end();) {
      Voice& v = it->second;
      v.left -= dt;
      // A looping voice may count down past zero; it stays until Stop removes it.
      if (v.left <= 0.0f && !v.loop) {
        it = voices_.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  struct Voice {
    float left;
    bool loop;
  };
  std::unordered_map<int, Voice> voices_;
  int nextId_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

}  // namespace engine
