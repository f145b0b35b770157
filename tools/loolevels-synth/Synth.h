#pragma once
// A tiny offline synthesiser for the game's sound effects and its background tune.
// Everything is generated from a fixed seed, so a rerun writes the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

inline constexpr int RATE = 22050;

using Buffer = std::vector<float>;

struct Noise {
  uint32_t state = 0x12345678u;
  float Next();  // white noise in [-1, 1]
};

Buffer Silence(float seconds);
// Sine (or soft square with `square` > 0) whose frequency glides from f0 to f1.
Buffer Sweep(float seconds, float f0, float f1, float square = 0.0f);
Buffer FilteredNoise(float seconds, float cutoffStart, float cutoffEnd, Noise& noise);
// Attack-decay envelope applied in place.
void Envelope(Buffer& b, float attack, float release);
void Gain(Buffer& b, float g);
// Mixes `src` into `dst` starting at `atSeconds` (growing dst as needed).
void MixInto(Buffer& dst, const Buffer& src, float atSeconds, float gain = 1.0f);
// A plucked note with a few harmonics.
Buffer Note(float freq, float seconds, float brightness = 0.4f);
float Midi(int note);
// Peak-normalises to `peak` and writes 16-bit mono PCM.
bool WriteWav(const std::string& path, Buffer b, float peak = 0.8f);

}  // namespace synth
