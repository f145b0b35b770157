/*
 * Builds sounds as buffers of float samples at RATE: generators make a buffer, Envelope, Gain and
 * MixInto shape or combine buffers in place, and WriteWav scales the result and stores it. Lengths
 * in seconds all pass through Samples, so they round the same way everywhere.
 */
#include "tools/loolevels-synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace synth {

static constexpr float TAU = 6.28318530718f;

// A xorshift step, scaled from 32 bits to the range around zero: state 0x80000000 gives 0. The
// state must not be zero, since it would stay zero and return -1 forever.
float Noise::Next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// Negative times count as zero and fractions are cut: 0.5 s is 11025 samples.
static size_t Samples(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * RATE); }

Buffer Silence(float seconds) { return Buffer(Samples(seconds), 0.0f); }

Buffer Sweep(float seconds, float f0, float f1, float square) {
  Buffer b(Samples(seconds));
  float phase = 0.0f;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(b.size());
    // Both frequencies must be above zero. From 220 to 880 the midpoint is 440, not 550.
    float f = f0 * std::pow(f1 / f0, t);  // exponential glide sounds even to the ear
    // Adding up the phase keeps the wave continuous while the frequency changes.
    phase += TAU * f / RATE;
    float s = std::sin(phase);
    // Dividing by the tanh of the drive keeps the peak at 1 however hard the sine is squared.
    if (square > 0.0f) s = std::tanh(s * (1.0f + square * 6.0f)) / std::tanh(1.0f + square * 6.0f);
    b[i] = s;
  }
  return b;
}

Buffer FilteredNoise(float seconds, float cutoffStart, float cutoffEnd, Noise& noise) {
  Buffer b(Samples(seconds));
  float lp = 0.0f;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = b.empty() ? 0.0f : static_cast<float>(i) / static_cast<float>(b.size());
    float cutoff = cutoffStart + (cutoffEnd - cutoffStart) * t;
    // One-pole low-pass coefficient: a cutoff of 0 gives 0 and holds the output still, higher
    // cutoffs approach 1.
    float a = 1.0f - std::exp(-TAU * cutoff / RATE);
    lp += a * (noise.Next() - lp);
    b[i] = lp;
  }
  return b;
}

void Envelope(Buffer& b, float attack, float release) {
  size_t a = Samples(attack), r = Samples(release);
  for (size_t i = 0; i < b.size(); ++i) {
    float g = 1.0f;
    if (a > 0 && i < a) g = static_cast<float>(i) / static_cast<float>(a);
    size_t fromEnd = b.size() - i;
    // In a buffer shorter than both ramps together, the two gains multiply.
    if (r > 0 && fromEnd < r) g *= static_cast<float>(fromEnd) / static_cast<float>(r);
    b[i] *= g;
  }
}

void Gain(Buffer& b, float g) {
  for (float& s : b) s *= g;
}

void MixInto(Buffer& dst, const Buffer& src, float atSeconds, float gain) {
  size_t at = Samples(atSeconds);
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

Buffer Note(float freq, float seconds, float brightness) {
  Buffer b(Samples(seconds));
  for (size_t i = 0; i < b.size(); ++i) {
    float t = static_cast<float>(i) / RATE;
    // The decay scales with the length, ending near exp(-4), about 0.018; the overtones fade at
    // fixed rates.
    float decay = std::exp(-t * 4.0f / seconds);
    float s = std::sin(TAU * freq * t) + brightness * std::sin(TAU * 2.0f * freq * t) * std::exp(-t * 8.0f) +
              brightness * 0.5f * std::sin(TAU * 3.0f * freq * t) * std::exp(-t * 12.0f);
    b[i] = s * decay;
  }
  Envelope(b, 0.005f, 0.02f);
  return b;
}

float Midi(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

static void Put16(std::FILE* f, uint16_t v) {
  unsigned char c[2] = {static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>(v >> 8)};
  std::fwrite(c, 1, 2, f);
}
static void Put32(std::FILE* f, uint32_t v) {
  Put16(f, static_cast<uint16_t>(v & 0xFFFF));
  Put16(f, static_cast<uint16_t>(v >> 16));
}

// The buffer is a copy, so normalising leaves the caller's samples alone.
bool WriteWav(const std::string& path, Buffer b, float peak) {
  float m = 0.0f;
  for (float s : b) m = std::max(m, std::fabs(s));
  // Silence is left as it is, avoiding a division by zero.
  if (m > 0.0f) Gain(b, peak / m);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  uint32_t dataBytes = static_cast<uint32_t>(b.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The size field counts what follows it: 4 + 8 + 16 + 8 header bytes, then the samples.
  Put32(f, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, 1);  // mono
  Put32(f, RATE);
  Put32(f, RATE * 2);
  Put16(f, 2);
  Put16(f, 16);
  std::fwrite("data", 1, 4, f);
  Put32(f, dataBytes);
  for (float s : b) {
    int v = static_cast<int>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    Put16(f, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  bool ok = std::fflush(f) == 0;
  // The file is closed even when the flush failed.
  return std::fclose(f) == 0 && ok;
}

}  // namespace synth
