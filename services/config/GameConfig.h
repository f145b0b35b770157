#pragma once
// The remote configuration record and its ad-pacing part. Read leniently from the service's
// document (missing or mistyped members keep the defaults below, unknown ones are ignored);
// `adsFrequencyDef` and `levelsData` stay absent when the document lacks them.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brivolt {

struct AdsFrequencyDef {
  int32_t Interstitial = 90;
  int32_t RetryTime = 2;
  int32_t WaitingTime = 2;
  int32_t NumOfRetry = 2;
};

struct GameConfig {
  std::string cfgId = "localConfig";
  std::string debugCode;
  int32_t pushNotificationMinLevel = 15;
  int32_t reviewLevel = 10;
  bool showBuildInfo = false;
  std::optional<AdsFrequencyDef> adsFrequencyDef;
  bool showCrossPromote = true;
  int32_t interstitialTime = 1;
  std::optional<std::vector<std::string>> levelsData;
  int32_t MaxHearts = 5;
  int32_t BonusHeartTime = 300;
  int32_t RVHeart = 2;
  bool IsEnableHeart = true;
  bool hasPoop = true;

  // None when the value is not a JSON object.
  static std::optional<GameConfig> FromJson(const nlohmann::json& value);
  // None when the text is not JSON or not an object.
  static std::optional<GameConfig> FromJsonText(std::string_view text);
};

// Every member in declaration order; an absent record or list is written as null.
nlohmann::ordered_json ToJson(const AdsFrequencyDef& def);
nlohmann::ordered_json ToJson(const GameConfig& config);

bool operator==(const AdsFrequencyDef& a, const AdsFrequencyDef& b);
bool operator==(const GameConfig& a, const GameConfig& b);

}  // namespace Brivolt
