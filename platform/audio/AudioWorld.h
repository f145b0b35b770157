#pragma once
// Audio inside the world: a system that owns the AudioSystem and advances it once per frame,
// and the AudioSource component (a player living on a GameObject).
//
// A world without an audio system gets a silent one on first use, so headless runs and tests
// need no set-up; a window run adds one with the SDL_mixer backend before anything plays.
#include <memory>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/world/System.h"

namespace engine {

class AudioWorldSystem final : public System {
 public:
  explicit AudioWorldSystem(std::unique_ptr<AudioBackend> backend = nullptr) : audio_(std::move(backend)) {}
  AudioSystem& audio() { return audio_; }
  // The current world's audio, created silent when the world has none.
  static AudioSystem& Current();

  int Order() const override { return 100; }  // after the game's own frame-end work
  void OnFrameEnd(World& world) override;

 private:
  AudioSystem audio_;
};

// A sound player on an object. Changing `clip`, `loop` or the volume takes effect at Play or at
// once for the volume; destroying the object stops the sound.
class AudioSource : public Behaviour {
 public:
  AudioSource();

  AudioClip clip;
  bool loop = false;
  bool playOnAwake = false;

  void SetOutputGroup(const std::string& group) { player_.SetGroup(group); }
  const std::string& outputGroup() const { return player_.group(); }
  void SetVolume(float v) { player_.SetVolume(v); }
  float volume() const { return player_.volume(); }

  void Play();
  void Stop() { player_.Stop(); }
  bool isPlaying() const { return player_.isPlaying(); }
  float EffectiveGain() const { return player_.EffectiveGain(); }

 protected:
  void Awake() override;
  void OnDisable() override { player_.Stop(); }

 private:
  AudioPlayer player_;
};

}  // namespace engine
