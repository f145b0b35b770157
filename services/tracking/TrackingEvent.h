#pragma once
// One recorded event and the body of an event batch, as the service reads them.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Brivolt {

struct TrackingEvent {
  std::string eventName;
  std::string value;     // "" when the event has none
  int64_t timeInMs = 0;  // UTC milliseconds when recorded
  std::string id;        // session id
  std::string cfgId;
  std::string appVersion;  // buildVersion + "-" + buildNumber

  // None when the value is not an object (missing members keep the defaults).
  static std::optional<TrackingEvent> FromJson(const nlohmann::json& value);
};

struct TrackingMessage {
  std::string bundleId;
  std::string country;
  std::string device;
  std::string platform;
  std::string bvUid;
  std::string osVersion;
  std::string bvSdkVersion = "0.1.4";
  std::vector<TrackingEvent> subMessages;
};

nlohmann::ordered_json ToJson(const TrackingEvent& event);
nlohmann::ordered_json ToJson(const TrackingMessage& message);

// The names recorded across the game; level events append "_" and the level index.
namespace EventsDef {
inline constexpr const char* OPEN = "open";
inline constexpr const char* LOADING_START = "loading_start";
inline constexpr const char* LOADING_END = "loading_end";
inline constexpr const char* LEVEL_ATTEMPTS = "level_attempts";
inline constexpr const char* COMPLETED_LEVEL = "completed_level";
inline constexpr const char* PRESS_UPDATEGAME_BUTTON = "press_update_button";
inline constexpr const char* PRESS_RATING = "android_rating";
inline constexpr const char* LOADED_BANNER = "loaded_banner";
inline constexpr const char* CLICKED_BANNER = "clicked_banner";
inline constexpr const char* IMPRESSION_BANNER = "impression_banner";
inline constexpr const char* REFRESHING_BANNER = "refreshing_banner";
inline constexpr const char* LOADED_INTERSTITAL = "loaded_interstitial";
inline constexpr const char* IMPRESSION_INTERSTITIAL = "impression_interstitial";
inline constexpr const char* CLICKED_INTERSTITAL = "clicked_interstitial";
inline constexpr const char* CLOSED_INTERSTITIAL = "closed_interstitial";
inline constexpr const char* LOADED_REWARDED_VIDEO = "loaded_rewarded_video";
inline constexpr const char* IMPRESSION_REWARDED = "impression_rewarded_video";
inline constexpr const char* CLICKED_REWARDED_VIDEO = "clicked_rewarded_video";
inline constexpr const char* CLOSED_REWARDED_VIDEO = "closed_rewarded_video";
inline constexpr const char* REWARD_RECEIVED = "video_reward_received";
inline constexpr const char* REWARDED_AVAILABILITY = "video_reward_availability";
inline constexpr const char* FACEBOOK_LOGIN = "fb_login";
inline constexpr const char* FACEBOOK_LOGOUT = "fb_logout";
inline constexpr const char* FACEBOOK_INVITE_FRIENDS = "invite_friends";
inline constexpr const char* IMPRESSION_CROSS_PROMO = "impression_cross_promo";
inline constexpr const char* CLICKED_CROSS_PROMO = "clicked_cross_promo";
// Built outside the catalogue: "SHOWHINT_" + level index.
inline constexpr const char* SHOW_HINT_PREFIX = "SHOWHINT_";
}  // namespace EventsDef

}  // namespace Brivolt
