/*
 * Compares the build number in the service's reply with the running build and keeps the result for
 * the game view. StartCheckingNewVersion starts one CheckingNewVersion sequence at a time, and
 * only a completed comparison sets isNewVersionChecked, which stops further checks.
 */
#include "services/store/NewVersionChecker.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "framework/common/Logger.h"
#include "services/common/ResponseData.h"
#include "services/common/ServiceJson.h"
#include "services/common/ServiceRequest.h"
#include "services/common/Settings.h"

namespace Brivolt {
namespace {

// The whole text as a 32-bit decimal integer (an optional sign, no spaces, no rest).
bool ParseInt32(const std::string& text, int32_t& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes a minus sign but not a plus, so the plus is skipped by hand: "+42" gives 42,
  // while "+" alone leaves nothing to read and is refused.
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, value);
  // "12a" fails because reading stops before the end, and "3000000000" because it overflows 32
  // bits.
  return ec == std::errc() && end == last && first != last;
}

}  // namespace

nlohmann::ordered_json ToJson(const VersionData& data) {
  nlohmann::ordered_json j;
  j["bundleId"] = data.bundleId;
  j["platform"] = data.platform;
  return j;
}

void NewVersionChecker::StartCheckingNewVersion(const GameInfo& gameInfo) {
  if (IsChecking() || isNewVersionChecked) return;
  checking = StartCoroutine(CheckingNewVersion(gameInfo));
}

// Takes gameInfo by value, since the caller's object may be gone while the sequence waits for the
// reply.
engine::Coroutine NewVersionChecker::CheckingNewVersion(GameInfo gameInfo) {
  VersionData body;
  body.bundleId = BundleId();
  const std::string url = gameInfo.ApiUrl() + UPDATER_API;
  auto handle = SendRequest(Utils::GetRequest(url, "POST", gameInfo.GetBVToken(),
                                              Utils::GetBodyRawFromSerializeClass(body), RequestTimeout()));
  co_await WaitForRequest(handle);
  const engine::net::HttpResponse& response = handle->Response();
  if (IsNetworkError(response) || IsHttpError(response)) {
    Logger::Error("Error: " + response.error, "[Brivolt]");
  } else if (response.status == 200) {
    const std::optional<ResponseData> reply = ResponseData::FromJsonText(response.body);
    int32_t local = 0, store = 0;
    if (reply && !reply->message.empty() && ParseInt32(gameInfo.buildNumber, local) &&
        ParseInt32(reply->message, store)) {
      // Build 120 against 121 in the reply offers the update; equal or lower numbers do not.
      hasNewBuildVersion = local < store;
      isNewVersionChecked = true;
    } else {
      Logger::Info("store build number unreadable; asking again later", TAG);
    }
  }
  handle.reset();
}

}  // namespace Brivolt
