/*
 * Boots a SoundSystem in a headless world and checks the players it hands out, the mixer levels it
 * sets and the settings it keeps in the AUDIO_SETTING record. Levels are read back in decibels,
 * where -80 is silence and 0 is full, and a volume v between 0 and 1 maps to v * 80 - 80. Whatever
 * start-up should see, such as a stored record or the answer about other audio, has to be in place
 * before Boot. Tests that act out a restart destroy the first system's object and boot a second
 * one over the same stored data.
 */
#include <set>

#include "PresentationFixture.h"
#include "framework/common/OfflineData.h"
#include "framework/game/HapticFeedback.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/templates/Templates.h"
#include "platform/store/Preferences.h"
#include "presentation/sound/SoundSystem.h"
#include "presentation/sound/SoundTrigger.h"

using engine::AudioSource;

namespace {

class SoundSystemTest : public presentation_test::WorldTest {
 protected:
  // The clips are loaded before the step, and the step is what runs Start, so levels read after
  // this call already reflect the stored settings. A second call in the same test needs the
  // earlier system's object destroyed first, as the restart tests do.
  SoundSystem* Boot() {
    SoundSystem::RegisterTemplates();
    engine::GameObject* go = engine::GameObject::Create("SoundSystem");
    SoundSystem* s = go->AddComponent<SoundSystem>();
    s->LoadPackagedClips();
    tw->Step();  // Start reads the settings
    return s;
  }
  static float Level(SoundSystem* s, const char* parameter) {
    // The start value 1.0 lies outside the -80 to 0 range, so a failed lookup cannot pass for a
    // real level in the caller's comparison.
    float db = 1.0f;
    EXPECT_TRUE(s->Mixer->GetFloat(parameter, db));
    return db;
  }
  void TearDown() override {
    // The hook is static and outlives the test, and one test installs a lambda that refers to its
    // own local variable. Putting a plain answer back keeps a later call from reading that dead
    // variable.
    SoundSystem::IsOtherAudioSourcesPlaying = [] { return false; };
    presentation_test::WorldTest::TearDown();
  }
};

TEST_F(SoundSystemTest, EveryIdentifierHasAPackagedClip) {
  SoundSystem* s = Boot();
  // The loop indexes clips by identifier, so a size mismatch has to end the test here instead of
  // reading past the end.
  ASSERT_EQ(s->clips.size(), static_cast<size_t>(SOUND_ID_COUNT));
  for (int i = 0; i < SOUND_ID_COUNT; ++i) EXPECT_TRUE(s->clips[i]) << SoundIDName(static_cast<SoundIDs>(i));
  EXPECT_EQ(s->PlaySFX(SoundIDs::EMPTY), nullptr);
  // SOUND_ID_COUNT is the first value past the valid range; it gives null just as EMPTY does.
  EXPECT_EQ(s->PlaySFX(static_cast<SoundIDs>(SOUND_ID_COUNT)), nullptr);
}

TEST_F(SoundSystemTest, MusicSwitchedOffPlaysInaudiblyAndComesBackWithoutRestart) {
  SoundSystem* s = Boot();
  s->OnEnableMusic(false);
  // Music started while the switch is off still gets a running player. Only the mixer group is
  // silenced, which is why switching on makes it heard without a new PlayBGM call.
  AudioSource* music = s->PlayBGM(SoundIDs::BGM_MUSIC);
  ASSERT_NE(music, nullptr);
  tw->Step();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(Level(s, "MusicVolume"), -80.0f);
  EXPECT_EQ(music->EffectiveGain(), 0.0f);
  s->OnEnableMusic(true);
  tw->Step();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(Level(s, "MusicVolume"), 0.0f);
  EXPECT_GT(music->EffectiveGain(), 0.99f);
  // A volume change while the switch is off is stored but leaves the mixer alone.
  s->OnEnableMusic(false);
  s->OnMusicVolumeChange(0.5f);
  EXPECT_EQ(Level(s, "MusicVolume"), -80.0f);
  s->OnEnableMusic(true);
  // The stored 0.5 takes effect only now: 0.5 * 80 - 80 = -40.
  EXPECT_EQ(Level(s, "MusicVolume"), -40.0f);
}

TEST_F(SoundSystemTest, SoundSwitchOffStopsAmbienceButNotEffects) {
  SoundSystem* s = Boot();
  s->OnEnableSFX(false);
  // It is the effects switch that blocks ambience here: PlayAmbience returns null, whereas PlaySFX
  // returns a playing source with no gain. Callers of PlayAmbience must therefore expect null.
  EXPECT_EQ(s->PlayAmbience(SoundIDs::AMB_WATER_POUR), nullptr);
  AudioSource* sfx = s->PlaySFX(SoundIDs::SFX_SPLASH);
  ASSERT_NE(sfx, nullptr);
  EXPECT_TRUE(sfx->isPlaying());
  EXPECT_EQ(sfx->EffectiveGain(), 0.0f);
  s->OnEnableSFX(true);
  AudioSource* amb = s->PlayAmbience(SoundIDs::AMB_WATER_POUR);
  ASSERT_NE(amb, nullptr);
  EXPECT_TRUE(amb->loop);
}

TEST_F(SoundSystemTest, RandomEffectIncludesBothEnds) {
  SoundSystem* s = Boot();
  std::set<const engine::AudioClipData*> seen;
  // With four equally likely clips, the chance that 200 draws miss a given one is 0.75 to the
  // power of 200, about 1e-25, so a missing clip means the range is wrong and not bad luck.
  for (int i = 0; i < 200; ++i) {
    AudioSource* p = s->PlayRandomSFX(SoundIDs::SFX_WHOOP_SMALL_1, SoundIDs::SFX_WHOOP_SMALL_4);
    ASSERT_NE(p, nullptr);
    seen.insert(p->clip.get());
    p->Stop();
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen.count(s->clips[static_cast<int>(SoundIDs::SFX_WHOOP_SMALL_4)].get()));
}

TEST_F(SoundSystemTest, OverlappingEffectsGrowThePoolThenReuseIt) {
  SoundSystem* s = Boot();
  // No frame passes between the calls, so no flush can end and each call needs a player of its
  // own.
  for (int i = 0; i < 20; ++i) ASSERT_NE(s->PlaySFX(SoundIDs::SFX_FLUSH_1), nullptr);
  EXPECT_EQ(s->sfxPool.size(), 20u);
  tw->StepSeconds(2.0);  // the 1.6 s flushes have ended on the game clock
  for (int i = 0; i < 20; ++i) s->PlaySFX(SoundIDs::SFX_POP_BUBBLE_1);
  // Twenty new sounds fit into the twenty finished players, so the pool must not grow. Reused
  // players also stay children of the system.
  EXPECT_EQ(s->sfxPool.size(), 20u);
  for (auto& p : s->sfxPool) EXPECT_EQ(p->transform->parent(), s->transform);
}

TEST_F(SoundSystemTest, AnotherAppPlayingSilencesTheGameUntilResume) {
  bool otherPlaying = true;
  // Installed before Boot because the answer already matters at start-up. The capture by reference
  // lets the test change the answer later.
  SoundSystem::IsOtherAudioSourcesPlaying = [&] { return otherPlaying; };
  SoundSystem* s = Boot();
  EXPECT_EQ(Level(s, "MasterVolume"), -80.0f);
  otherPlaying = false;
  tw->Step(10);
  EXPECT_EQ(Level(s, "MasterVolume"), -80.0f);  // nothing rechecks until a resume
  tw->world().SendApplicationPause(true);
  tw->world().SendApplicationPause(false);
  EXPECT_EQ(Level(s, "MasterVolume"), 0.0f);
}

TEST_F(SoundSystemTest, SettingsSurviveAPauseAndACorruptRecordGivesDefaults) {
  SoundSystem* s = Boot();
  s->OnEnableMusic(false);
  s->OnSFXVolumeChange(0.25f);
  // The pause is what writes the record. The exact text below also pins the member order and the
  // number format, so a change to either shows up here.
  tw->world().SendApplicationPause(true);
  EXPECT_EQ(
      Brivolt::OfflineData::GetString("AUDIO_SETTING"),
      R"({"sfxVolume":0.25,"musicVolume":1.0,"ambVolume":1.0,"musicEnabled":false,"sfxEnabled":true,"ambEnabled":true})");
  tw->world().DestroyImmediate(s->gameObject);

  SoundSystem* again = Boot();
  EXPECT_FALSE(again->setting.musicEnabled);
  EXPECT_FLOAT_EQ(again->setting.sfxVolume, 0.25f);
  // This works out to -60, which shows that the stored volume reached the mixer and not just the
  // setting object.
  EXPECT_EQ(Level(again, "SFXVolume"), 0.25f * 80.0f - 80.0f);
  tw->world().DestroyImmediate(again->gameObject);

  // Text that does not parse must not stop start-up: the exception is caught and logged, and the
  // defaults of music on and full volume apply.
  Brivolt::OfflineData::SetString("AUDIO_SETTING", "{not json");
  SoundSystem* fresh = Boot();
  EXPECT_TRUE(fresh->setting.musicEnabled);
  EXPECT_FLOAT_EQ(fresh->setting.sfxVolume, 1.0f);
  EXPECT_TRUE(log.Contains("[Exception Catched]"));
}

TEST_F(SoundSystemTest, ClosingTheWindowKeepsEveryChangedSettingForTheNextStart) {
  SoundSystem* s = Boot();
  s->OnEnableMusic(false);
  s->OnEnableAmb(false);
  s->OnSFXVolumeChange(0.5f);
  // Closing arrives as a pause as well as a quit request, and the pause is what gets the settings
  // stored. No explicit pause is sent in this test.
  engine::Application::HandleWindowEvent(engine::WindowEvent::CLOSE);
  EXPECT_TRUE(engine::Application::isPaused());
  EXPECT_TRUE(tw->world().quitRequested);
  tw->world().DestroyImmediate(s->gameObject);

  // The next process reads the preferences file afresh.
  engine::store::PreferenceStore::ReopenShared();
  SoundSystem* again = Boot();
  EXPECT_FALSE(again->setting.musicEnabled);
  EXPECT_FALSE(again->setting.ambEnabled);
  EXPECT_FLOAT_EQ(again->setting.sfxVolume, 0.5f);
}

TEST_F(SoundSystemTest, WindowFocusAndMinimisingArriveAsPauseAndResume) {
  SoundSystem* s = Boot();
  s->OnEnableMusic(false);
  engine::Application::HandleWindowEvent(engine::WindowEvent::MINIMIZED);
  EXPECT_TRUE(engine::Application::isPaused());
  EXPECT_FALSE(engine::Application::isFocused());
  // Checked before the restore, so minimising alone must have written the record.
  EXPECT_NE(Brivolt::OfflineData::GetString("AUDIO_SETTING").find(R"("musicEnabled":false)"), std::string::npos);
  engine::Application::HandleWindowEvent(engine::WindowEvent::RESTORED);
  EXPECT_FALSE(engine::Application::isPaused());
  EXPECT_TRUE(engine::Application::isFocused());
  s->OnEnableMusic(true);
  // Losing focus has to store the settings too, without the window being minimised; the record
  // still held false from the step before.
  engine::Application::HandleWindowEvent(engine::WindowEvent::FOCUS_LOST);
  EXPECT_NE(Brivolt::OfflineData::GetString("AUDIO_SETTING").find(R"("musicEnabled":true)"), std::string::npos);
  engine::Application::HandleWindowEvent(engine::WindowEvent::FOCUS_GAINED);
  EXPECT_FALSE(engine::Application::isPaused());
  EXPECT_FALSE(tw->world().quitRequested);
}

TEST_F(SoundSystemTest, EveryGroupStartsAtItsStoredLevel) {
  Brivolt::OfflineData::SetString(
      "AUDIO_SETTING",
      R"({"sfxVolume":0.25,"musicVolume":1.0,"ambVolume":0.5,"musicEnabled":false,"sfxEnabled":true,"ambEnabled":false})");
  SoundSystem* s = Boot();
  // A switched-off group sits at -80 whatever its volume. Ambience has 0.5 stored, which would
  // give -40 if the switch were ignored, while the enabled effects get 0.25 * 80 - 80 = -60.
  EXPECT_EQ(Level(s, "MusicVolume"), -80.0f);
  EXPECT_EQ(Level(s, "AmbienceVolume"), -80.0f);  // the hose's water loop stays silent
  EXPECT_EQ(Level(s, "SFXVolume"), -60.0f);
  tw->world().DestroyImmediate(s->gameObject);
  Brivolt::OfflineData::SetString(
      "AUDIO_SETTING",
      R"({"sfxVolume":1.0,"musicVolume":1.0,"ambVolume":0.5,"musicEnabled":true,"sfxEnabled":true,"ambEnabled":true})");
  EXPECT_EQ(Level(Boot(), "AmbienceVolume"), -40.0f);
}

TEST_F(SoundSystemTest, BrokenPlayerTemplateIsLoggedAndPlaysNothing) {
  SoundSystem* s = Boot();
  // The builder adds no component, so an instance of this template has no audio source to play
  // through. PlaySFX must then log the problem and return null.
  engine::Templates::Register("Audio/Empty", [](engine::GameObject&) {});
  s->SFXPlayerPreb = "Audio/Empty";
  EXPECT_EQ(s->PlaySFX(SoundIDs::SFX_WIN), nullptr);
  EXPECT_TRUE(log.Contains("[SoundSystem]"));
  EXPECT_TRUE(log.Contains("SFXPlayerPreb had issue"));
}

TEST_F(SoundSystemTest, TriggerPlaysItsEffectAndPulse) {
  SoundSystem* s = Boot();
  engine::GameObject* button = engine::GameObject::Create("Button");
  SoundTrigger* trigger = button->AddComponent<SoundTrigger>();
  trigger->soundID = SoundIDs::SFX_UI_ACCEPT;
  trigger->hapticType = BaseGame::UIFeedbackType::ImpactLight;
  // The recorder has to exist before the trigger fires in order to catch the pulse.
  BaseGame::HapticRecorder haptics;
  trigger->TriggerSFX();
  ASSERT_EQ(haptics.Pulses().size(), 1u);
  EXPECT_EQ(haptics.Pulses()[0].type, BaseGame::UIFeedbackType::ImpactLight);
  // The trigger was never given the system, yet the sound lands in this system's pool.
  ASSERT_EQ(s->sfxPool.size(), 1u);
  EXPECT_TRUE(s->sfxPool[0]->isPlaying());
}

}  // namespace
