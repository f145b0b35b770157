/*
 * Checks the mixer's decibel arithmetic and the playing state of clips on two backends. An
 * AudioSystem owns its backend, loads clips and holds the mixer; players refer to the system, so
 * they are declared after it and go first. With the null backend, time moves through Update alone,
 * which makes clip ends exact. The SDL test checks nothing that depends on elapsed time.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioSystem.h"

using namespace engine;

static const std::string kSounds = std::string(LOOLEVELS_CONTENT_DIR) + "/Sounds/";

TEST(AudioMixer, LevelsInDecibelsChainThroughParents) {
  AudioMixer m = AudioMixer::Standard();
  int sfx = m.FindGroup("SFX");
  EXPECT_FLOAT_EQ(m.GroupGain(sfx), 1.0f);
  EXPECT_TRUE(m.SetFloat("SFXVolume", -20.0f));
  // -20 dB is 10^(-20/20) = 0.1 as a linear gain.
  EXPECT_NEAR(m.GroupGain(sfx), 0.1f, 1e-6f);
  EXPECT_TRUE(m.SetFloat("MasterVolume", -80.0f));
  EXPECT_EQ(m.GroupGain(sfx), 0.0f);  // the bottom of the range is silence, not -80 dB of sound
  EXPECT_TRUE(m.SetFloat("MasterVolume", 12.0f));
  // Starts at a value other than the expected 0, so the check shows that GetFloat wrote it.
  float db = 1;
  EXPECT_TRUE(m.GetFloat("MasterVolume", db));
  EXPECT_EQ(db, 0.0f);  // clamped
  EXPECT_FALSE(m.SetFloat("NoSuchVolume", 0.0f));
}

TEST(AudioNullBackend, ClipsEndOnTheGameClockAndLoopsDoNot) {
  AudioSystem audio(CreateNullAudioBackend());
  AudioClip win = audio.LoadClip(kSounds + "SFX_WIN.wav");
  ASSERT_TRUE(win);
  EXPECT_NEAR(win->seconds, 1.06f, 0.01f);
  EXPECT_EQ(audio.LoadClip(kSounds + "SFX_WIN.wav"), win);  // cached
  EXPECT_FALSE(audio.LoadClip(kSounds + "missing.wav"));

  AudioPlayer once(audio), looping(audio, "Ambience");
  once.clip = win;
  looping.clip = win;
  looping.loop = true;
  once.Play();
  looping.Play();
  // 50 updates of 0.02 s make 1.0 s, just short of the 1.06 s clip. The five updates further down
  // reach 1.1 s and pass its end.
  for (int i = 0; i < 50; ++i) audio.Update(0.02f);
  EXPECT_TRUE(once.isPlaying());
  for (int i = 0; i < 5; ++i) audio.Update(0.02f);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(looping.isPlaying());
  looping.Stop();
  EXPECT_FALSE(looping.isPlaying());
}

TEST(AudioSystem, MutedGroupKeepsPlayingAndBecomesAudible) {
  AudioSystem audio(CreateNullAudioBackend());
  AudioPlayer music(audio, "Music");
  music.clip = audio.LoadClip(kSounds + "BGM_MUSIC.wav");
  music.loop = true;
  audio.mixer().SetFloat("MusicVolume", AudioMixer::MIN_DB);
  music.Play();
  audio.Update(0.02f);
  EXPECT_TRUE(music.isPlaying());
  // A muted player has zero gain but goes on playing, so raising the volume makes it heard without
  // another Play.
  EXPECT_EQ(music.EffectiveGain(), 0.0f);
  audio.mixer().SetFloat("MusicVolume", 0.0f);
  audio.Update(0.02f);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FLOAT_EQ(music.EffectiveGain(), 1.0f);
}

TEST(AudioSdlMixer, PlaysThroughTheDummyDriver) {
  // The last argument 0 keeps a driver already chosen in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto backend = CreateSdlMixerAudioBackend();
  if (!backend) GTEST_SKIP() << "no SDL audio device could be opened";
  AudioSystem audio(std::move(backend));
  AudioClip clip = audio.LoadClip(kSounds + "SFX_SPLASH.wav");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->seconds, 0.5f, 0.02f);
  AudioPlayer p(audio);
  p.clip = clip;
  p.Play();
  EXPECT_TRUE(p.isPlaying());
  p.Stop();
  EXPECT_FALSE(p.isPlaying());
  // More voices than channels at the start: the backend grows its channel count.
  std::vector<std::unique_ptr<AudioPlayer>> many;
  for (int i = 0; i < 40; ++i) {
    many.push_back(std::make_unique<AudioPlayer>(audio));
    many.back()->clip = clip;
    many.back()->loop = true;
    many.back()->Play();
  }
  for (auto& m : many) EXPECT_TRUE(m->isPlaying());
}
