/*
 * Converts the configuration record from and to JSON. FromJsonText parses and hands over to
 * FromJson, which starts from the defaults and lets each readable member replace its own. ToJson
 * writes under the same names, so FromJson can read its output, and the comparison of two
 * GameConfig records is built on that output.
 */
#include "services/config/GameConfig.h"

#include "services/common/ServiceJson.h"

namespace Brivolt {

std::optional<GameConfig> GameConfig::FromJson(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  GameConfig c;
  Json::Read(value, "cfgId", c.cfgId);
  Json::Read(value, "debugCode", c.debugCode);
  Json::Read(value, "pushNotificationMinLevel", c.pushNotificationMinLevel);
  Json::Read(value, "reviewLevel", c.reviewLevel);
  Json::Read(value, "showBuildInfo", c.showBuildInfo);
  // An object without the four members, even {}, yields a present part with the defaults 90, 2, 2,
  // 2; null or another type leaves it absent.
  if (auto it = value.find("adsFrequencyDef"); it != value.end() && it->is_object()) {
    AdsFrequencyDef def;
    Json::Read(*it, "Interstitial", def.Interstitial);
    Json::Read(*it, "RetryTime", def.RetryTime);
    Json::Read(*it, "WaitingTime", def.WaitingTime);
    Json::Read(*it, "NumOfRetry", def.NumOfRetry);
    c.adsFrequencyDef = def;
  }
  Json::Read(value, "showCrossPromote", c.showCrossPromote);
  Json::Read(value, "interstitialTime", c.interstitialTime);
  if (auto it = value.find("levelsData"); it != value.end() && it->is_array()) {
    std::vector<std::string> levels;
    // Read leaves levels empty unless every element is text: ["a", 1] gives size 0 against 2 and
    // is dropped, while [] gives 0 against 0 and is kept as an empty list.
    Json::Read(value, "levelsData", levels);
    // A list with anything but names in it is no level list.
    if (levels.size() == it->size()) c.levelsData = std::move(levels);
  }
  Json::Read(value, "MaxHearts", c.MaxHearts);
  Json::Read(value, "BonusHeartTime", c.BonusHeartTime);
  Json::Read(value, "RVHeart", c.RVHeart);
  Json::Read(value, "IsEnableHeart", c.IsEnableHeart);
  Json::Read(value, "hasPoop", c.hasPoop);
  return c;
}

std::optional<GameConfig> GameConfig::FromJsonText(std::string_view text) {
  const auto parsed = Json::Parse(text);
  if (!parsed) return std::nullopt;
  return FromJson(*parsed);
}

nlohmann::ordered_json ToJson(const AdsFrequencyDef& def) {
  return {{"Interstitial", def.Interstitial},
          {"RetryTime", def.RetryTime},
          {"WaitingTime", def.WaitingTime},
          {"NumOfRetry", def.NumOfRetry}};
}

nlohmann::ordered_json ToJson(const GameConfig& c) {
  nlohmann::ordered_json j;
  j["cfgId"] = c.cfgId;
  j["debugCode"] = c.debugCode;
  j["pushNotificationMinLevel"] = c.pushNotificationMinLevel;
  j["reviewLevel"] = c.reviewLevel;
  j["showBuildInfo"] = c.showBuildInfo;
  // A default-constructed ordered_json is null, which FromJson reads back as absent.
  j["adsFrequencyDef"] = c.adsFrequencyDef ? ToJson(*c.adsFrequencyDef) : nlohmann::ordered_json();
  j["showCrossPromote"] = c.showCrossPromote;
  j["interstitialTime"] = c.interstitialTime;
  j["levelsData"] = c.levelsData ? nlohmann::ordered_json(*c.levelsData) : nlohmann::ordered_json();
  j["MaxHearts"] = c.MaxHearts;
  j["BonusHeartTime"] = c.BonusHeartTime;
  j["RVHeart"] = c.RVHeart;
  j["IsEnableHeart"] = c.IsEnableHeart;
  j["hasPoop"] = c.hasPoop;
  return j;
}

bool operator==(const AdsFrequencyDef& a, const AdsFrequencyDef& b) {
  return a.Interstitial == b.Interstitial && a.RetryTime == b.RetryTime && a.WaitingTime == b.WaitingTime &&
         a.NumOfRetry == b.NumOfRetry;
}

// A member added to the record but not to ToJson would be ignored here, and two records differing
// only in it would compare equal.
bool operator==(const GameConfig& a, const GameConfig& b) { return ToJson(a) == ToJson(b); }

}  // namespace Brivolt
