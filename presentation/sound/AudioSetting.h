#pragma once
// The player's audio settings, stored as JSON under "AUDIO_SETTING" (members in this order).
#include <optional>
#include <string>
#include <string_view>

struct AudioSetting {
  float sfxVolume = 1.0f;
  float musicVolume = 1.0f;
  float ambVolume = 1.0f;
  bool musicEnabled = true;
  bool sfxEnabled = true;
  bool ambEnabled = true;

  std::string ToJson() const;
  // Missing members keep their defaults; text that is not a JSON object gives nothing.
  static std::optional<AudioSetting> FromJson(std::string_view text);
};
