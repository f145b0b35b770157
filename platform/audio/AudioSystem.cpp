/*
 * Connects players to backend voices: a player registers with the system, holds at most one voice
 * and remembers the gain last sent for it. Update compares that gain with the current one and
 * sends it again where needed. Player and system point at each other without ownership, so
 * whichever is destroyed first cuts the link.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

namespace engine {

AudioPlayer::AudioPlayer(AudioSystem& system, std::string group) : system_(&system) {
  SetGroup(group);
  system_->players_.push_back(this);
}

AudioPlayer::~AudioPlayer() {
  if (!system_) return;
  Stop();
  auto& v = system_->players_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void AudioPlayer::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (system_ && voice_ != 0) {
    appliedGain_ = EffectiveGain();
    system_->backend_->SetGain(voice_, appliedGain_);
  }
}

void AudioPlayer::SetGroup(const std::string& group) {
  group_ = group;
  // The index is looked up only here, so a group added to the mixer later is not picked up until
  // SetGroup runs again.
  groupIndex_ = system_ ? system_->mixer_.FindGroup(group) : -1;
}

float AudioPlayer::EffectiveGain() const { return system_ ? volume_ * system_->mixer_.GroupGain(groupIndex_) : 0.0f; }

void AudioPlayer::Play() {
  // Stopping comes before the clip check, so Play without a clip still ends the old sound.
  Stop();
  if (!clip || !system_) return;
  appliedGain_ = EffectiveGain();
  // A silent player still plays: switching its group back on makes it audible mid-clip.
  voice_ = system_->backend_->Play(clip, loop, appliedGain_);
}

void AudioPlayer::Stop() {
  if (system_ && voice_ != 0) system_->backend_->Stop(voice_);
  voice_ = 0;
}

bool AudioPlayer::isPlaying() const { return system_ && voice_ != 0 && system_->backend_->IsPlaying(voice_); }

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, AudioMixer mixer)
    : backend_(backend ? std::move(backend) : CreateNullAudioBackend()), mixer_(std::move(mixer)) {}

AudioSystem::~AudioSystem() {
  // Players may outlive the system (objects torn down after the world's systems): detach them
  // so they fall silent instead of reaching freed memory.
  for (AudioPlayer* p : players_) {
    p->voice_ = 0;
    p->system_ = nullptr;
  }
  backend_.reset();
}

AudioClip AudioSystem::LoadClip(const std::string& path) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second;
  AudioClip clip = backend_->LoadClip(path);
  // Failed loads are not cached, so the next call for the path tries again.
  if (clip) clips_[path] = clip;
  return clip;
}

void AudioSystem::Update(float dt) {
  backend_->Update(dt);
  bool mixerChanged = mixer_.version() != appliedMixerVersion_;
  appliedMixerVersion_ = mixer_.version();
  for (AudioPlayer* p : players_) {
    if (p->voice_ == 0) continue;
    float g = p->EffectiveGain();
    // Switching a player's group leaves the mixer version alone; comparing the gains catches that
    // case.
    if (mixerChanged || g != p->appliedGain_) {
      backend_->SetGain(p->voice_, g);
      p->appliedGain_ = g;
    }
  }
}

}  // namespace engine
