#pragma once
// The audio mixer: named groups in a tree (Master above Music, SFX and Ambience), each with an
// exposed level parameter in decibels from -80 (silent) to 0 (full). A player's gain is its own
// volume times the linear gains of its group and every group above it.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer {
 public:
  static constexpr float MIN_DB = -80.0f;

  // The game's standard layout: "Master" with "Music", "SFX" and "Ambience" below it, exposed as
  // "MasterVolume", "MusicVolume", "SFXVolume" and "AmbienceVolume".
  static AudioMixer Standard();

  // Adds a group under `parent` ("" for a root) exposing `parameter`; returns its index.
  int AddGroup(std::string name, std::string parent, std::string parameter);
  int FindGroup(std::string_view name) const;

  // False when no group exposes the parameter. Levels are clamped to [-80, 0].
  bool SetFloat(std::string_view parameter, float db);
  bool GetFloat(std::string_view parameter, float& db) const;

  // Linear gain of a group including every group above it; -80 dB counts as silence.
  float GroupGain(int group) const;
  // Bumped on every level change so backends re-apply gains only when needed.
  unsigned version() const { return version_; }

  static float DbToLinear(float db);

 private:
  struct Group {
    std::string name;
    int parent = -1;
    std::string parameter;
    float db = 0.0f;
  };
  std::vector<Group> groups_;
  unsigned version_ = 0;
};

}  // namespace engine
