#pragma once
// The game's audio: one backend, one mixer, a clip cache and the live players. Players route
// through a mixer group; their gain is re-applied whenever the mixer or their volume changes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"

namespace engine {

using AudioClip = std::shared_ptr<AudioClipData>;

class AudioSystem;

// One sound player (an audio source): a clip, a loop flag, a volume and a mixer group.
// Playing again replaces what it played. Not copyable; it unregisters itself when destroyed.
class AudioPlayer {
 public:
  explicit AudioPlayer(AudioSystem& system, std::string group = "SFX");
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  AudioClip clip;
  bool loop = false;

  void SetVolume(float v);
  float volume() const { return volume_; }
  void SetGroup(const std::string& group);
  const std::string& group() const { return group_; }

  void Play();
  void Stop();
  bool isPlaying() const;
  // Gain the backend applies now (volume times the group chain); for tests and meters.
  float EffectiveGain() const;

 private:
  friend class AudioSystem;
  AudioSystem* system_;
  std::string group_;
  int groupIndex_ = -1;
  float volume_ = 1.0f;
  int voice_ = 0;
  float appliedGain_ = -1.0f;
};

class AudioSystem {
 public:
  // Takes the backend; a null backend pointer means the silent one.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend, AudioMixer mixer = AudioMixer::Standard());
  ~AudioSystem();

  AudioMixer& mixer() { return mixer_; }
  AudioBackend& backend() { return *backend_; }

  // Loads once per path and shares the clip; null when the file cannot be read (logged).
  AudioClip LoadClip(const std::string& path);

  // Once per frame: advances the backend and re-applies gains that changed.
  void Update(float dt);

 private:
  friend class AudioPlayer;
  std::unique_ptr<AudioBackend> backend_;
  AudioMixer mixer_;
  std::map<std::string, AudioClip> clips_;
  std::vector<AudioPlayer*> players_;
  unsigned appliedMixerVersion_ = ~0u;
};

}  // namespace engine
