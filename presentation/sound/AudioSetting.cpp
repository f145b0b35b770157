/*
 * Converts the audio settings to and from their stored JSON text.
 */
#include "presentation/sound/AudioSetting.h"

#include <nlohmann/json.hpp>

#include "framework/common/Logger.h"

std::string AudioSetting::ToJson() const {
  // The ordered variant keeps insertion order; plain nlohmann::json would sort the keys by name.
  nlohmann::ordered_json j;
  j["sfxVolume"] = sfxVolume;
  j["musicVolume"] = musicVolume;
  j["ambVolume"] = ambVolume;
  j["musicEnabled"] = musicEnabled;
  j["sfxEnabled"] = sfxEnabled;
  j["ambEnabled"] = ambEnabled;
  return j.dump();
}

std::optional<AudioSetting> AudioSetting::FromJson(std::string_view text) {
  try {
    nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_object()) return std::nullopt;
    AudioSetting s;
    // The field's own type, float or bool, selects the conversion. A null value counts as missing,
    // but a wrong type throws and the whole text is rejected, so no half-read setting is returned.
    auto read = [&j](const char* key, auto& field) {
      auto it = j.find(key);
      if (it != j.end() && !it->is_null()) it->get_to(field);
    };
    read("sfxVolume", s.sfxVolume);
    read("musicVolume", s.musicVolume);
    read("ambVolume", s.ambVolume);
    read("musicEnabled", s.musicEnabled);
    read("sfxEnabled", s.sfxEnabled);
    read("ambEnabled", s.ambEnabled);
    return s;
  } catch (const std::exception& e) {
    Brivolt::Logger::Error(e.what(), "[Exception Catched]");
    return std::nullopt;
  }
}
