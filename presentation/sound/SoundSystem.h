#pragma once
// Music, pooled sound effects and pooled ambience loops by sound identifier, and the player's
// audio settings. Loudness goes through the mixer's four level parameters: switching a kind off
// turns its level to the minimum instead of stopping what plays, so switching it back on makes
// the running sound audible again.
//
// Pools only grow: a player is reused once it has stopped. Players are objects made from the
// templates named by SFXPlayerPreb / AmbPlayerPreb and kept under the sound system's object.
#include <functional>
#include <string>
#include <vector>

#include "framework/common/Singleton.h"
#include "platform/audio/AudioWorld.h"
#include "platform/engine/object/Ref.h"
#include "presentation/sound/AudioSetting.h"
#include "presentation/sound/SoundIDs.h"

class SoundSystem : public Brivolt::Utilities::SingletonMonoBehavior<SoundSystem> {
 public:
  static constexpr float MIN_MIXER_VALUE = -80.0f;
  // Templates of the standard players: an object with an AudioSource on the group's output.
  static constexpr const char* SFX_PLAYER_TEMPLATE = "Audio/SFXPlayer";
  static constexpr const char* AMB_PLAYER_TEMPLATE = "Audio/AmbPlayer";

  engine::AudioMixer* Mixer = nullptr;
  engine::Ref<engine::AudioSource> MusicPlayer;
  std::string SFXPlayerPreb = SFX_PLAYER_TEMPLATE;
  std::string AmbPlayerPreb = AMB_PLAYER_TEMPLATE;
  std::vector<engine::AudioClip> clips;
  std::vector<engine::Ref<engine::AudioSource>> sfxPool;
  std::vector<engine::Ref<engine::AudioSource>> ambPool;
  AudioSetting setting;

  // Whether another application is playing audio on the device (the platform answers; tests
  // script it). Asked at start and at every resume.
  static inline std::function<bool()> IsOtherAudioSourcesPlaying = [] { return false; };

  // Registers the two player templates; the clips come from Sounds/<name>.wav in the assets.
  static void RegisterTemplates();
  // Loads every clip of the identifier list from the packaged assets (missing ones stay empty).
  void LoadPackagedClips();

  engine::AudioSource* PlayBGM(SoundIDs id);
  engine::AudioSource* PlaySFX(SoundIDs id);
  engine::AudioSource* PlayRandomSFX(SoundIDs from, SoundIDs to);
  engine::AudioSource* PlayAmbience(SoundIDs id, bool loop = true);
  engine::AudioSource* PlayRandomAmbience(SoundIDs from, SoundIDs to, bool loop = true);

  bool IsMusicEnable() const { return setting.musicEnabled; }
  bool IsSFXEnable() const { return setting.sfxEnabled; }
  bool IsAmbEnable() const { return setting.ambEnabled; }

  void OnEnableMusic(bool e);
  void OnEnableSFX(bool e);
  void OnEnableAmb(bool e);
  void OnSoundStatusChanged(SoundType type, bool e);

  void OnMusicVolumeChange(float value, bool settingChange = true);
  void OnSFXVolumeChange(float value, bool settingChange = true);
  void OnAmbVolumeChange(float value, bool settingChange = true);
  void OnVolumeChanged(SoundType type, float value);
  void OnVolumeChangeByPercent(SoundType type, float percent, bool forceSettingChange = false);
  void ReduceLoopTypeVolume();
  void ResumeLoopTypeVolume();
  void LowerBGMVolume();
  void ResumeBGMVolume();
  void OnMasterVolumeChange(float value);

  void ReturnAudioSource(engine::GameObject* player);
  static bool IsDestroy() { return isDestroy; }

  // Volume 0..1 to mixer decibels: v * 80 - 80.
  static float processMixerValue(float v) { return v * 80.0f - 80.0f; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::AudioSource* Play(SoundType type, int id, bool loop);
  engine::AudioSource* FreePlayer(std::vector<engine::Ref<engine::AudioSource>>& pool, const std::string& preb,
                                  const char* name);
  void MasterCheck();
  void SetLevel(const char* parameter, float volume);

  static inline bool isDestroy = false;
};
