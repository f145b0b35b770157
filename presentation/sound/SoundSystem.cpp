/*
 * Plays music, effects and ambience and maps the player's audio settings to mixer levels. The Play
 * variants all end in Play, which takes the one music player or a free pooled player, gives it the
 * clip indexed by the sound's identifier and starts it. Volumes and switches act on mixer
 * parameters, not on single players, so a change also reaches sounds already running. The
 * templates must be registered and the clips loaded before anything can be played. Settings are
 * read in Start and written back when the application pauses.
 */
#include "presentation/sound/SoundSystem.h"

#include "framework/common/Logger.h"
#include "framework/common/OfflineData.h"
#include "platform/engine/Random.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/templates/Templates.h"
#include "platform/store/Paths.h"

using engine::AudioSource;

namespace {
constexpr const char* TAG = "[SoundSystem]";
constexpr const char* SETTING_KEY = "AUDIO_SETTING";
}  // namespace

// The output group set here applies to each player made from the template, so FreePlayer does no
// routing of its own.
void SoundSystem::RegisterTemplates() {
  engine::Templates::Register(
      SFX_PLAYER_TEMPLATE, [](engine::GameObject& root) { root.AddComponent<AudioSource>()->SetOutputGroup("SFX"); });
  engine::Templates::Register(AMB_PLAYER_TEMPLATE, [](engine::GameObject& root) {
    root.AddComponent<AudioSource>()->SetOutputGroup("Ambience");
  });
}

void SoundSystem::LoadPackagedClips() {
  engine::AudioSystem& audio = engine::AudioWorldSystem::Current();
  // Each slot starts as null, so a clip without a path leaves a gap and does not shift the ones
  // after it: SFX_WIN has the value 4 and stays at clips[4].
  clips.assign(SOUND_ID_COUNT, nullptr);
  for (int i = 0; i < SOUND_ID_COUNT; ++i) {
    auto path = engine::store::AssetPath(std::string("Sounds/") + SoundIDName(static_cast<SoundIDs>(i)) + ".wav");
    if (path) clips[static_cast<size_t>(i)] = audio.LoadClip(path->string());
  }
}

void SoundSystem::Awake() {
  SingletonMonoBehavior::Awake();
  if (!IsRegisteredInstance()) return;
  Mixer = &engine::AudioWorldSystem::Current().mixer();
  // A music player assigned beforehand is kept; otherwise one is created as a child of this
  // object.
  if (!MusicPlayer) {
    engine::GameObject* music = engine::GameObject::Create("MusicPlayer", transform);
    AudioSource* source = music->AddComponent<AudioSource>();
    source->SetOutputGroup("Music");
    MusicPlayer = source;
  }
}

void SoundSystem::Start() {
  std::optional<AudioSetting> stored;
  if (Brivolt::OfflineData::ContainsKey(SETTING_KEY))
    stored = AudioSetting::FromJson(Brivolt::OfflineData::GetString(SETTING_KEY));
  // Nothing stored and unreadable text both lead to the default settings.
  setting = stored.value_or(AudioSetting{});
  MasterCheck();
  OnEnableMusic(setting.musicEnabled);
  OnEnableSFX(setting.sfxEnabled);
  // Every stored level, the ambience too: a loop must not start loud with its switch off.
  OnEnableAmb(setting.ambEnabled);
}

void SoundSystem::OnDestroy() {
  isDestroy = true;
  SingletonMonoBehavior::OnDestroy();
}

void SoundSystem::OnApplicationPause(bool paused) {
  if (paused) {
    // The setters below change just the setting in memory and the mixer, so this is the step that
    // stores their result.
    Brivolt::OfflineData::SetString(SETTING_KEY, setting.ToJson());
  } else {
    MasterCheck();
  }
}

// Silences through the master level alone, leaving group levels and settings untouched. A later
// check that finds no other audio therefore brings everything back as it was.
void SoundSystem::MasterCheck() { OnMasterVolumeChange(IsOtherAudioSourcesPlaying() ? 0.0f : 1.0f); }

void SoundSystem::SetLevel(const char* parameter, float volume) {
  // Callers pass plain levels such as 0.0 or 1.0, and processMixerValue converts them here.
  // Without a Mixer, which Awake sets for the registered instance, the call does nothing.
  if (Mixer) Mixer->SetFloat(parameter, processMixerValue(volume));
}

AudioSource* SoundSystem::PlayBGM(SoundIDs id) { return Play(SoundType::MUSIC, static_cast<int>(id), true); }
AudioSource* SoundSystem::PlaySFX(SoundIDs id) { return Play(SoundType::SFX, static_cast<int>(id), false); }
AudioSource* SoundSystem::PlayAmbience(SoundIDs id, bool loop) {
  return Play(SoundType::AMBIENCE, static_cast<int>(id), loop);
}
// The two identifiers bound a run of neighbours in SoundIDs, so reordering the enum changes what
// can be picked. SFX_DUCK_HIT_1 to SFX_DUCK_HIT_3 are 45 to 47 and are passed as Range(45, 48).
AudioSource* SoundSystem::PlayRandomSFX(SoundIDs from, SoundIDs to) {
  // Both ends are included.
  return Play(SoundType::SFX, engine::Random::Range(static_cast<int>(from), static_cast<int>(to) + 1), false);
}
AudioSource* SoundSystem::PlayRandomAmbience(SoundIDs from, SoundIDs to, bool loop) {
  return Play(SoundType::AMBIENCE, engine::Random::Range(static_cast<int>(from), static_cast<int>(to) + 1), loop);
}

AudioSource* SoundSystem::Play(SoundType type, int id, bool loop) {
  // This also stops EMPTY, whose value is -1, and every identifier while the clip list is still
  // empty. Callers must expect null.
  if (id < 0 || id >= static_cast<int>(clips.size())) return nullptr;
  AudioSource* player = nullptr;
  switch (type) {
    case SoundType::MUSIC:
      // Music has a single player, so a new track takes the place of the current one. The music
      // switch is not tested here; it acts through the mixer level.
      player = MusicPlayer.Get();
      break;
    case SoundType::SFX:
      player = FreePlayer(sfxPool, SFXPlayerPreb, "SFXPlayerPreb");
      break;
    case SoundType::AMBIENCE:
      // Ambience follows the sound switch: with sound off it does not start at all.
      if (setting.sfxEnabled) player = FreePlayer(ambPool, AmbPlayerPreb, "AmbPlayerPreb");
      break;
  }
  if (!player) return nullptr;
  // Set on every use, because a pooled player still carries the loop flag and clip of its last
  // sound.
  player->loop = loop;
  player->clip = clips[static_cast<size_t>(id)];
  player->Play();
  return player;
}

// Reuses the first idle player and creates one when all are busy, so a pool grows to the largest
// number of sounds played at once. A player returned to a caller may serve another sound after it
// stops, so it should not be kept beyond that.
AudioSource* SoundSystem::FreePlayer(std::vector<engine::Ref<AudioSource>>& pool, const std::string& preb,
                                     const char* name) {
  for (auto& ref : pool) {
    AudioSource* p = ref.Get();
    if (p && !p->isPlaying()) {
      // A caller may have attached the player to another object; reuse brings it back under this
      // one.
      ReturnAudioSource(p->gameObject);
      return p;
    }
  }
  engine::GameObject* made = engine::Templates::Instantiate(preb, transform);
  AudioSource* p = made ? made->GetComponent<AudioSource>() : nullptr;
  if (!p) {
    Brivolt::Logger::Error(std::string(name) + " had issue", TAG);
    // An object without an AudioSource could never enter the pool, so it is destroyed here and
    // does not pile up with each attempt.
    if (made) engine::Object::Destroy(made);
    return nullptr;
  }
  pool.emplace_back(p);
  return p;
}

void SoundSystem::ReturnAudioSource(engine::GameObject* player) {
  if (player) player->transform->SetParent(transform);
}

void SoundSystem::OnEnableMusic(bool e) {
  setting.musicEnabled = e;
  SetLevel("MusicVolume", e ? setting.musicVolume : 0.0f);
}
void SoundSystem::OnEnableSFX(bool e) {
  setting.sfxEnabled = e;
  SetLevel("SFXVolume", e ? setting.sfxVolume : 0.0f);
}
void SoundSystem::OnEnableAmb(bool e) {
  setting.ambEnabled = e;
  SetLevel("AmbienceVolume", e ? setting.ambVolume : 0.0f);
}
void SoundSystem::OnSoundStatusChanged(SoundType type, bool e) {
  switch (type) {
    case SoundType::MUSIC:
      OnEnableMusic(e);
      break;
    case SoundType::SFX:
      OnEnableSFX(e);
      break;
    case SoundType::AMBIENCE:
      OnEnableAmb(e);
      break;
  }
}

// With settingChange false the level is temporary: the mixer moves but the stored volume does not.
// While music is off, a new stored volume is just remembered and takes effect when the switch goes
// on.
void SoundSystem::OnMusicVolumeChange(float value, bool settingChange) {
  if (settingChange) setting.musicVolume = value;
  if (setting.musicEnabled) SetLevel("MusicVolume", value);
}
void SoundSystem::OnSFXVolumeChange(float value, bool settingChange) {
  if (settingChange) setting.sfxVolume = value;
  if (setting.sfxEnabled) SetLevel("SFXVolume", value);
}
void SoundSystem::OnAmbVolumeChange(float value, bool settingChange) {
  if (settingChange) setting.ambVolume = value;
  if (setting.ambEnabled) SetLevel("AmbienceVolume", value);
}
void SoundSystem::OnVolumeChanged(SoundType type, float value) {
  switch (type) {
    case SoundType::MUSIC:
      OnMusicVolumeChange(value, true);
      break;
    case SoundType::SFX:
      OnSFXVolumeChange(value, true);
      break;
    case SoundType::AMBIENCE:
      OnAmbVolumeChange(value, true);
      break;
  }
}
void SoundSystem::OnVolumeChangeByPercent(SoundType type, float percent, bool forceSettingChange) {
  switch (type) {
    case SoundType::MUSIC:
      OnMusicVolumeChange(setting.musicVolume * percent, forceSettingChange);
      break;
    case SoundType::SFX:
      OnSFXVolumeChange(setting.sfxVolume * percent, forceSettingChange);
      break;
    case SoundType::AMBIENCE:
      OnAmbVolumeChange(setting.ambVolume * percent, forceSettingChange);
      break;
  }
}
void SoundSystem::ReduceLoopTypeVolume() {
  OnAmbVolumeChange(setting.ambVolume * 0.8f, false);
  OnMusicVolumeChange(setting.musicVolume * 0.8f, false);
}
void SoundSystem::ResumeLoopTypeVolume() {
  OnAmbVolumeChange(setting.ambVolume, false);
  OnMusicVolumeChange(setting.musicVolume, false);
}
void SoundSystem::LowerBGMVolume() { OnMusicVolumeChange(0.75f, false); }
void SoundSystem::ResumeBGMVolume() { OnMusicVolumeChange(1.0f, false); }
void SoundSystem::OnMasterVolumeChange(float value) { SetLevel("MasterVolume", value); }
