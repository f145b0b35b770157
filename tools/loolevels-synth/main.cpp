// loolevels-synth OUTDIR: writes one WAV per sound identifier of the game into OUTDIR.
// The committed clips in content/Sounds were made with it; rerun it after changing a recipe.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/loolevels-synth/Synth.h"

using namespace synth;

namespace {

// One generator feeds every noise-based recipe, and main renders the clips in table order. What a
// recipe draws therefore depends on the ones run before it, so adding or moving a noise-based clip
// can change the samples of later clips.
Noise noise;

Buffer Whoop(float f0, float f1, float len) {
  Buffer b = Sweep(len, f0, f1, 0.2f);
  Envelope(b, 0.01f, len * 0.6f);
  return b;
}

// A tone that falls two octaves (pitch 70 sweeps from 140 to 35 Hz) under a noise burst half as
// long. The body gain is applied before the noise is mixed in, so it scales the tone alone and
// leaves the noise level at 0.6.
Buffer Impact(float pitch, float len, float noiseCut, float body) {
  Buffer b = Sweep(len, pitch * 2.0f, pitch * 0.5f);
  Envelope(b, 0.002f, len * 0.9f);
  Gain(b, body);
  Buffer n = FilteredNoise(len * 0.5f, noiseCut, noiseCut * 0.2f, noise);
  Envelope(n, 0.001f, len * 0.45f);
  MixInto(b, n, 0.0f, 0.6f);
  return b;
}

// Unlike in Impact, the envelope comes after the mix, so tone and noise fade as one sound. Pitch
// 300 falls to 120 Hz.
Buffer Squish(float pitch) {
  Buffer b = Sweep(0.25f, pitch, pitch * 0.4f, 0.6f);
  Buffer n = FilteredNoise(0.25f, 1800.0f, 300.0f, noise);
  MixInto(b, n, 0.0f, 0.8f);
  Envelope(b, 0.005f, 0.2f);
  return b;
}

// The second note lies seven semitones higher and enters at 0.07 s, while the 0.15 s first note
// still sounds. The clip lasts 0.07 + 0.25 = 0.32 s.
Buffer Collect(int baseNote) {
  Buffer b;
  MixInto(b, Note(Midi(baseNote), 0.15f, 0.6f), 0.0f);
  MixInto(b, Note(Midi(baseNote + 7), 0.25f, 0.6f), 0.07f);
  return b;
}

// A loop must start and end at the same level: crossfade its tail into its head.
Buffer MakeLoop(Buffer b, float fadeSeconds) {
  size_t f = static_cast<size_t>(fadeSeconds * RATE);
  // The result is f samples shorter than the input and must still hold the f faded ones, hence the
  // minimum of 2 * f. A shorter buffer comes back unchanged, without a crossfade.
  if (b.size() < 2 * f) return b;
  Buffer out(b.begin(), b.end() - static_cast<long>(f));
  for (size_t i = 0; i < f; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(f);
    // At i = 0 this is purely b[size - f], the sample that followed the last one kept in out, so
    // the wrap continues the original signal. The weight then moves to the head. A 2 s buffer with
    // a 0.25 s fade gives a 1.75 s loop.
    out[i] = out[i] * t + b[b.size() - f + i] * (1.0f - t);
  }
  return out;
}

Buffer Water(float len, float cut, float wobble) {
  Buffer b = FilteredNoise(len, cut, cut, noise);
  for (size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / RATE;
    // The product of the sines stays within -1 and 1, so the level moves between 0.4 and 1.0. Two
    // unrelated rates, wobble and 1.7 Hz, keep the swell from sounding regular.
    b[i] *= 0.7f + 0.3f * std::sin(t * wobble * 6.283f) * std::sin(t * 1.7f * 6.283f);
  }
  Buffer bubbles;
  // The step is at least 0.11 s whatever the noise gives, so the loop ends. The last 0.05 s bubble
  // starts before len - 0.2, so the bubbles never make the clip longer than len.
  for (float t = 0.05f; t < len - 0.2f; t += 0.11f + 0.07f * std::fabs(noise.Next())) {
    Buffer p = Sweep(0.05f, 500.0f + 400.0f * std::fabs(noise.Next()), 1400.0f);
    Envelope(p, 0.005f, 0.04f);
    MixInto(bubbles, p, t, 0.25f);
  }
  MixInto(b, bubbles, 0.0f);
  return MakeLoop(b, 0.25f);
}

Buffer Flush(float len, float start) {
  Buffer b = FilteredNoise(len, start, 250.0f, noise);
  Buffer gurgle = Sweep(len, 220.0f, 60.0f, 0.3f);
  // The gurgle swings between silence and full level. The 40 is in radians per second, about 6.4
  // swells a second.
  for (size_t i = 0; i < gurgle.size(); ++i) gurgle[i] *= 0.5f + 0.5f * std::sin(static_cast<float>(i) / RATE * 40.0f);
  MixInto(b, gurgle, 0.0f, 0.3f);
  Envelope(b, 0.15f, len * 0.5f);
  return b;
}

// Each note but the last is held for two steps and so overlaps the next one; the last rings for
// its own length. Four notes at step 0.12 with last 1.0 take 3 * 0.12 + 1.0 = 1.36 s. An empty
// list gives an empty buffer.
Buffer Arpeggio(const std::vector<int>& notes, float step, float last) {
  Buffer b;
  for (size_t i = 0; i < notes.size(); ++i) {
    bool end = i + 1 == notes.size();
    MixInto(b, Note(Midi(notes[i]), end ? last : step * 2.0f, 0.5f), step * static_cast<float>(i));
  }
  return b;
}

Buffer Cheer() {
  Buffer b = FilteredNoise(1.6f, 2500.0f, 1200.0f, noise);
  for (size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / RATE;
    b[i] *= 0.6f + 0.4f * std::sin(t * 11.0f) * std::sin(t * 3.1f);
  }
  Envelope(b, 0.1f, 0.8f);
  // Mixed in after the envelope, so the fanfare keeps its own note shapes and does not fade with
  // the crowd noise.
  MixInto(b, Arpeggio({72, 76, 79, 84}, 0.08f, 0.8f), 0.0f, 0.8f);
  return b;
}

Buffer DuckSqueak(float pitch) {
  Buffer b = Sweep(0.18f, pitch, pitch * 1.6f, 0.8f);
  // Starts at the pitch and the moment where the first sweep ends, so the two join into one
  // squeak: 700 rises to 1120 Hz, then drops to 840 Hz, in 0.3 s.
  Buffer tail = Sweep(0.12f, pitch * 1.6f, pitch * 1.2f, 0.8f);
  MixInto(b, tail, 0.18f);
  for (size_t i = 0; i < b.size(); ++i) b[i] *= 0.8f + 0.2f * std::sin(static_cast<float>(i) / RATE * 6.283f * 35.0f);
  Envelope(b, 0.01f, 0.1f);
  return b;
}

Buffer Tattoo() {
  Buffer b = Sweep(1.0f, 120.0f, 120.0f, 1.0f);
  for (size_t i = 0; i < b.size(); ++i) b[i] *= 0.5f + 0.5f * std::sin(static_cast<float>(i) / RATE * 6.283f * 60.0f);
  // The 0.9 s that remain hold 54 cycles of the 60 Hz pulse and 108 of the 120 Hz tone, both whole
  // numbers, so the crossfaded ends are in phase. Keep that in mind when changing a frequency or a
  // length.
  return MakeLoop(b, 0.1f);
}

Buffer Rolling(float pitch) {
  Buffer b = FilteredNoise(0.8f, 400.0f, 400.0f, noise);
  for (size_t i = 0; i < b.size(); ++i) b[i] *= 0.6f + 0.4f * std::sin(static_cast<float>(i) / RATE * pitch);
  Envelope(b, 0.05f, 0.3f);
  return b;
}

Buffer Explode() {
  Buffer b = FilteredNoise(1.0f, 3000.0f, 80.0f, noise);
  MixInto(b, Sweep(0.6f, 90.0f, 30.0f), 0.0f, 0.9f);
  Envelope(b, 0.002f, 0.9f);
  return b;
}

Buffer DrawLoop() {
  Buffer b = FilteredNoise(1.0f, 5000.0f, 5000.0f, noise);
  for (size_t i = 0; i < b.size(); ++i) b[i] *= 0.7f + 0.3f * std::sin(static_cast<float>(i) / RATE * 6.283f * 7.0f);
  // 0.9 s holds 6.3 cycles of the 7 Hz swell, so the level at the ends differs and the crossfade
  // has to hide the step.
  return MakeLoop(b, 0.1f);
}

// A cheerful 16-bar loop in C major: bass, chords and a bouncy lead, 112 beats per minute.
Buffer BackgroundTune() {
  const float beat = 60.0f / 112.0f;
  const int chords[4][3] = {{48, 52, 55}, {45, 48, 52}, {41, 45, 48}, {43, 47, 50}};  // C Am F G
  // Eight eighth notes for each of the four chords; 0 is a rest.
  const int lead[32] = {72, 74, 76, 79, 76, 74, 72, 0, 69, 72, 76, 74, 72, 69, 67, 0,
                        65, 69, 72, 74, 72, 69, 65, 0, 67, 71, 74, 77, 76, 74, 71, 72};
  Buffer b;
  for (int bar = 0; bar < 16; ++bar) {
    const int* c = chords[bar % 4];
    float t0 = bar * 4 * beat;
    for (int k = 0; k < 4; ++k) {
      // The bass plays the chord's root an octave down on every beat; the full chord, an octave
      // up, answers on the second and fourth beats only.
      MixInto(b, Note(Midi(c[0] - 12), beat * 0.9f, 0.2f), t0 + k * beat, 0.6f);
      if (k % 2 == 1)
        for (int n = 0; n < 3; ++n) MixInto(b, Note(Midi(c[n] + 12), beat * 0.5f, 0.3f), t0 + k * beat, 0.18f);
    }
    for (int e = 0; e < 8; ++e) {
      int note = lead[(bar % 4) * 8 + e];
      // Only even eighths are raised, so 72 becomes 84 while the 74 after it stays. The zero test
      // keeps a rest a rest instead of turning it into note 12.
      if (bar >= 8) note = note ? note + (e % 2 ? 0 : 12) : 0;  // second half sparkles an octave up
      if (note) MixInto(b, Note(Midi(note), beat * 0.45f, 0.5f), t0 + e * beat * 0.5f, 0.35f);
    }
  }
  b.resize(static_cast<size_t>(16 * 4 * beat * RATE));  // exact bar length so the loop keeps time
  return b;
}

// The id becomes the file name. The recipe runs only when main reaches the entry, not while the
// table is built.
struct Clip {
  const char* id;
  std::function<Buffer()> make;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: loolevels-synth OUTDIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  // In the order of the sound identifiers.
  const std::vector<Clip> clips = {
      {"SFX_SONIC_BRAND",
       [] {
         return Arpeggio({67, 72, 79, 84}, 0.12f, 1.0f);
       }},
      {"BGM_MUSIC", BackgroundTune},
      {"SFX_COMPLETED_CHEER", Cheer},
      {"SFX_COMPLETED_THUMP", [] { return Impact(70.0f, 0.4f, 600.0f, 1.0f); }},
      {"SFX_WIN",
       [] {
         return Arpeggio({72, 76, 79, 84, 88}, 0.09f, 0.7f);
       }},
      {"SFX_LOSE",
       [] {
         return Arpeggio({67, 63, 60, 55}, 0.18f, 0.8f);
       }},
      {"SFX_UI_ACCEPT",
       [] {
         return Arpeggio({76, 83}, 0.06f, 0.2f);
       }},
      {"SFX_UI_BACK",
       [] {
         return Arpeggio({79, 72}, 0.06f, 0.2f);
       }},
      {"SFX_UI_RESET", [] { return Whoop(900.0f, 300.0f, 0.25f); }},
      {"SFX_WHOOP_SMALL_1", [] { return Whoop(300.0f, 900.0f, 0.25f); }},
      {"SFX_WHOOP_SMALL_2", [] { return Whoop(350.0f, 1100.0f, 0.22f); }},
      {"SFX_WHOOP_SMALL_3", [] { return Whoop(250.0f, 800.0f, 0.3f); }},
      {"SFX_WHOOP_SMALL_4", [] { return Whoop(400.0f, 1300.0f, 0.2f); }},
      {"SFX_IMPACT_SOFT_1", [] { return Impact(120.0f, 0.2f, 900.0f, 0.8f); }},
      {"SFX_IMPACT_HARD_1", [] { return Impact(90.0f, 0.3f, 4000.0f, 1.0f); }},
      {"SFX_IMPACT_HARD_2", [] { return Impact(110.0f, 0.3f, 5000.0f, 1.0f); }},
      {"SFX_IMPACT_HARD_3", [] { return Impact(75.0f, 0.35f, 3500.0f, 1.0f); }},
      {"SFX_SPRING_BOUNCE",
       [] {
         Buffer b = Sweep(0.4f, 200.0f, 700.0f);
         for (size_t i = 0; i < b.size(); ++i)
           b[i] *= 0.6f + 0.4f * std::sin(static_cast<float>(i) / RATE * 6.283f * 18.0f);
         Envelope(b, 0.005f, 0.3f);
         return b;
       }},
      {"SFX_IMPACT_SQUISHY_1", [] { return Squish(300.0f); }},
      {"SFX_IMPACT_SQUISHY_2", [] { return Squish(250.0f); }},
      {"SFX_IMPACT_SQUISHY_3", [] { return Squish(350.0f); }},
      {"SFX_COLLECT_ITEM_1", [] { return Collect(76); }},
      {"SFX_COLLECT_ITEM_2", [] { return Collect(79); }},
      {"SFX_COLLECT_ITEM_3", [] { return Collect(81); }},
      {"SFX_COLLECT_ITEM_4", [] { return Collect(84); }},
      {"AMB_WATER_POUR", [] { return Water(2.0f, 1600.0f, 0.7f); }},
      {"AMB_TATTOO_GUN_LOOP", Tattoo},
      {"SFX_IMPACT_PUNCH_1", [] { return Impact(80.0f, 0.25f, 2500.0f, 1.0f); }},
      {"SFX_POP_BUBBLE_1",
       [] {
         Buffer b = Sweep(0.08f, 400.0f, 1600.0f);
         Envelope(b, 0.002f, 0.06f);
         return b;
       }},
      {"SFX_KNIFE_SLICE_1",
       [] {
         Buffer b = FilteredNoise(0.2f, 9000.0f, 3000.0f, noise);
         Envelope(b, 0.01f, 0.15f);
         return b;
       }},
      {"SFX_DONUT_DOWN_1", [] { return Whoop(600.0f, 200.0f, 0.3f); }},
      {"SFX_DONUT_UP_1", [] { return Whoop(200.0f, 600.0f, 0.3f); }},
      {"SFX_ICE_POUR_1",
       [] {
         Buffer b;
         // The i % 3 term makes the gaps uneven (0.05, 0.05, then 0.02 s), so the cubes clatter
         // instead of ticking. Pitch climbs from 2000 to 3650 Hz.
         for (int i = 0; i < 12; ++i)
           MixInto(b, Note(2000.0f + 150.0f * i, 0.08f, 0.8f), 0.04f * i + 0.01f * (i % 3), 0.5f);
         return b;
       }},
      {"SFX_ICE_POUR_2",
       [] {
         Buffer b;
         for (int i = 0; i < 16; ++i) MixInto(b, Note(2400.0f - 80.0f * i, 0.07f, 0.8f), 0.035f * i, 0.5f);
         return b;
       }},
      {"SFX_TOILET_EAT_1",
       [] {
         Buffer b = Flush(0.6f, 2500.0f);
         MixInto(b, Squish(200.0f), 0.0f, 0.8f);
         return b;
       }},
      {"SFX_Water_LOOP_SS_1", [] { return Water(2.0f, 2200.0f, 0.9f); }},
      {"SFX_Water_LOOP_SS_2", [] { return Water(2.0f, 1300.0f, 1.3f); }},
      {"SFX_SPLASH",
       [] {
         Buffer b = FilteredNoise(0.5f, 6000.0f, 600.0f, noise);
         Envelope(b, 0.003f, 0.45f);
         // Added after the envelope and 20 ms late, so the rising drop follows the noise burst and
         // is not shaped by its fade.
         MixInto(b, Sweep(0.15f, 300.0f, 900.0f), 0.02f, 0.3f);
         return b;
       }},
      {"SFX_FLUSH_1", [] { return Flush(1.6f, 3000.0f); }},
      {"SFX_FLUSH_2", [] { return Flush(2.0f, 2200.0f); }},
      {"SFX_ROLLING_1", [] { return Rolling(40.0f); }},
      {"SFX_ROLLING_2", [] { return Rolling(60.0f); }},
      {"SFX_POOP_SQUISH", [] { return Squish(180.0f); }},
      {"SFX_EXPLODE", Explode},
      {"SFX_DRAW_LOOP", DrawLoop},
      {"SFX_DUCK_HIT_1", [] { return DuckSqueak(700.0f); }},
      {"SFX_DUCK_HIT_2", [] { return DuckSqueak(820.0f); }},
      {"SFX_DUCK_HIT_3", [] { return DuckSqueak(600.0f); }},
  };
  int failed = 0;
  for (const Clip& c : clips) {
    std::string path = dir + "/" + c.id + ".wav";
    // A failed write is reported and counted, but the remaining clips are still made; the exit
    // status is then 1, while wrong usage gives 2.
    if (!WriteWav(path, c.make())) {
      std::fprintf(stderr, "loolevels-synth: cannot write %s\n", path.c_str());
      ++failed;
    }
  }
  std::printf("%zu clips written to %s\n", clips.size() - failed, dir.c_str());
  return failed ? 1 : 0;
}
