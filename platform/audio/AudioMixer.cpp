/*
 * Keeps the groups in a flat vector, each naming its parent by index, and works out a gain by
 * walking from a group up to its root. Adding a group or setting a level raises the version, even
 * if the level stays the same.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer AudioMixer::Standard() {
  AudioMixer m;
  m.AddGroup("Master", "", "MasterVolume");
  m.AddGroup("Music", "Master", "MusicVolume");
  m.AddGroup("SFX", "Master", "SFXVolume");
  m.AddGroup("Ambience", "Master", "AmbienceVolume");
  return m;
}

int AudioMixer::AddGroup(std::string name, std::string parent, std::string parameter) {
  Group g;
  g.name = std::move(name);
  // An unknown parent name gives -1 as well, which makes the group a root, so parents are added
  // first.
  g.parent = parent.empty() ? -1 : FindGroup(parent);
  g.parameter = std::move(parameter);
  groups_.push_back(std::move(g));
  ++version_;
  return static_cast<int>(groups_.size()) - 1;
}

int AudioMixer::FindGroup(std::string_view name) const {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
  for (Group& g : groups_) {
    if (g.parameter != parameter) continue;
    g.db = std::clamp(db, MIN_DB, 0.0f);
    ++version_;
    return true;
  }
  return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
  for (const Group& g : groups_) {
    if (g.parameter != parameter) continue;
    db = g.db;
    return true;
  }
  return false;
}

// -20 dB gives 0.1; the floor would give 0.0001, so it is cut to exact silence.
float AudioMixer::DbToLinear(float db) { return db <= MIN_DB ? 0.0f : std::pow(10.0f, db / 20.0f); }

float AudioMixer::GroupGain(int group) const {
  float gain = 1.0f;
  // An index of -1 skips the loop and leaves full gain.
  for (int g = group; g >= 0 && g < static_cast<int>(groups_.size()); g = groups_[g].parent)
    gain *= DbToLinear(groups_[g].db);
  return gain;
}

}  // namespace engine
