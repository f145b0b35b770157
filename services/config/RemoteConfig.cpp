/*
 * Runs the configuration load as a chain of awaited sequences. StartLoadingConfig asks the service
 * for an address and picks a branch: LoadOnlineConfig for an address not yet stored, otherwise
 * LoadOfflineConfig, which goes on to LoadStreamingAssetConfig when the cache is not used.
 * LoadOnlineConfig itself drops to the offline branch when its download, direct or through the
 * proxy, gives no readable document. The branches share the cache file and the stored "ConfigURL",
 * which is set after a document has been cached and emptied when the packaged default takes its
 * place.
 */
#include "services/config/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include "framework/common/Logger.h"
#include "framework/common/OfflineData.h"
#include "framework/common/Utils.h"
#include "framework/common/UtilsObjectFile.h"
#include "platform/store/AsyncReader.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"
#include "services/common/ResponseData.h"
#include "services/common/ServiceJson.h"
#include "services/common/ServiceRequest.h"
#include "services/common/Settings.h"
#include "services/device/DeviceInfo.h"

// Nested steps are built into a named local before they are awaited: GCC 12 destroys
// temporaries of a co_await expression twice, and the callbacks are not trivial to destroy.

namespace Brivolt {
namespace {

constexpr std::string_view TAG = "[Brivolt]";

// A document has no time-out of the request factory's size, but a stalled one must still end.
double DocumentTimeout() {
  const double seconds = Settings::Current().GetDouble("documentTimeout", 30.0);
  return seconds > 0 ? seconds : 30.0;
}

// A plain GET of a document (or its proxy copy), which may be larger than the small replies.
engine::net::HttpRequest DocumentRequest(std::string url) {
  engine::net::HttpRequest request =
      Utils::GetRequest(std::move(url), "GET", std::nullopt, std::nullopt, DocumentTimeout());
  // GetRequest has already set the cap for ordinary replies, so this has to come after it.
  request.maxBodyBytes = DocumentMaxBytes();
  return request;
}

void Deliver(const RemoteConfig::Callback& callback, const GameConfig& config) {
  if (callback) callback(config);
}

// Caches the record; a failed save leaves no cache behind (the helper logged why).
bool Cache(const GameConfig& config) {
  if (Utils::SaveFileObject(nlohmann::json(ToJson(config)), RemoteConfig::CACHE_FILE)) return true;
  Utils::DeleteSaveFile(RemoteConfig::CACHE_FILE);
  return false;
}

}  // namespace

nlohmann::ordered_json ToJson(const RemoteConfigRequestInfo& info) {
  return {{"bundleId", info.bundleId},
          {"bvUid", info.bvUid},
          {"platform", info.platform},
          {"buildNumber", info.buildNumber}};
}

std::string RemoteConfig::ProxyUrl(std::string_view documentUrl) {
  return "https://" + Settings::Current().GetString("proxyHost") + "/" + std::string(PROXY_PATH) +
         EscapeQueryValue(documentUrl);
}

engine::Coroutine RemoteConfig::StartLoadingConfig(GameInfo gameInfo, Callback callbackRes) {
  if (isRequestingConfig) co_return;
  isRequestingConfig = true;
  // The destructor clears the flag however the sequence ends, also when it is destroyed while
  // suspended; a flag left set would make every later load end at once.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{isRequestingConfig};

  // A missing stored number reads as "", which also differs from a non-empty one. When this is
  // true, the failure branches skip the cache and use the packaged default.
  bool forceLoadDefault = OfflineData::GetString("BUILD_NUMBER", "") != gameInfo.buildNumber;
  RemoteConfigRequestInfo info;
  info.bundleId = BundleId();
  info.bvUid = DeviceInfo::Instance()->BVUID();
  info.platform = DeviceInfo::Instance()->Platform();
  info.buildNumber = gameInfo.BuildNumberValue();
  auto handle =
      SendRequest(Utils::GetRequest(gameInfo.ApiUrl() + gameInfo.remoteConfigAPI, "POST", gameInfo.GetBVToken(),
                                    Utils::GetBodyRawFromSerializeClass(info), RequestTimeout()));
  co_await WaitForRequest(handle);
  const engine::net::HttpResponse& response = handle->Response();
  if (IsNetworkError(response) || IsHttpError(response)) {
    Logger::Error("Error: " + response.error, TAG);
    auto offline = LoadOfflineConfig(callbackRes, forceLoadDefault);
    co_await offline;
  } else if (response.status == 200) {
    const auto reply = ResponseData::FromJsonText(response.body);
    const std::string storedUrl = OfflineData::GetString("ConfigURL", "");
    const bool hasAddress = reply && reply->message.find("http") != std::string::npos;
    if (hasAddress && reply->message != storedUrl) {
      auto online = LoadOnlineConfig(reply->message, callbackRes, forceLoadDefault);
      co_await online;
    } else {
      if (!reply) Logger::Error("Config locator reply is not JSON: " + response.body, TAG);
      isOnlineConfigLoaded = true;
      // An unchanged address means the cache was written from that document, so the cache is tried
      // even if the build number differs; a reply without an address forces the packaged default.
      auto offline = LoadOfflineConfig(callbackRes, !hasAddress);
      co_await offline;
    }
  } else {
    // A status such as 204 is no error, but it is not read for an address either.
    auto offline = LoadOfflineConfig(callbackRes, forceLoadDefault);
    co_await offline;
  }
  // response refers into the handle and must not be used from here on.
  handle.reset();
  co_await engine::NextFrame();
  isRequestingConfig = false;
}

engine::Coroutine RemoteConfig::StartCheckingNewConfig(GameInfo gameInfo, Callback callbackRes) {
  if (isOnlineConfigLoaded) co_return;
  auto load = StartLoadingConfig(std::move(gameInfo), std::move(callbackRes));
  co_await load;
}

engine::Coroutine RemoteConfig::LoadOnlineConfig(std::string url, Callback callbackRes, bool forceLoadDefault) {
  auto handle = SendRequest(DocumentRequest(url));
  co_await WaitForRequest(handle);
  std::string result;
  const engine::net::HttpResponse& response = handle->Response();
  if (!IsNetworkError(response) && !IsHttpError(response)) {
    result = response.body;
  } else {
    Logger::Error("Error: " + response.error + " - url: " + url, TAG);
    // result lives in this sequence, which stays suspended until retry has ended, so the callback
    // may write to it by reference. After a failed retry it receives "" and result stays empty.
    auto retry = RetryingWithProxyURL(url, [&result](const std::string& body) { result = body; });
    co_await retry;
  }
  std::optional<GameConfig> config;
  if (!result.empty()) {
    config = GameConfig::FromJsonText(result);
    if (!config) Logger::Error("Config document is not a JSON object - url: " + url, TAG);
  }
  if (config) {
    // The address is stored only once the cache is written. Storing it without the cache would
    // make the next reply with that address look unchanged, and the document would not be
    // downloaded.
    if (Cache(*config)) OfflineData::SetString("ConfigURL", url);
    Deliver(callbackRes, *config);
    isOnlineConfigLoaded = true;
    co_await engine::NextFrame();
  } else {
    auto offline = LoadOfflineConfig(callbackRes, forceLoadDefault);
    co_await offline;
    co_await engine::NextFrame();
  }
}

engine::Coroutine RemoteConfig::RetryingWithProxyURL(std::string url,
                                                     std::function<void(const std::string&)> callbackDone) {
  auto handle = SendRequest(DocumentRequest(ProxyUrl(url)));
  co_await WaitForRequest(handle);
  const engine::net::HttpResponse& response = handle->Response();
  std::string body;
  if (IsNetworkError(response) || IsHttpError(response))
    Logger::Error(response.error, "[ProxyRetry-RemoteConfig]");
  else
    body = response.body;
  if (callbackDone) callbackDone(body);
}

engine::Coroutine RemoteConfig::LoadOfflineConfig(Callback callbackRes, bool forceLoadDefault) {
  if (!forceLoadDefault && Utils::IsSaveFileExist(CACHE_FILE)) {
    std::optional<GameConfig> cached;
    if (auto object = Utils::LoadFileObject(CACHE_FILE)) cached = GameConfig::FromJson(*object);
    if (cached) {
      Deliver(callbackRes, *cached);
      co_await engine::NextFrame();
      co_return;
    }
    Logger::Error("Config cache " + std::string(CACHE_FILE) + " cannot be read; using the packaged default", TAG);
  }
  auto packaged = LoadStreamingAssetConfig(callbackRes);
  co_await packaged;
  co_await engine::NextFrame();
}

engine::Coroutine RemoteConfig::LoadStreamingAssetConfig(Callback callbackRes) {
  auto read = engine::store::ReadAssetAsync(PACKAGED_DEFAULT);
  // The predicate keeps only a plain pointer; read is held by this sequence and stays in place
  // until the wait is over.
  const engine::store::AsyncRead* pending = read.get();
  co_await engine::WaitUntil([pending] { return pending->IsDone(); });
  std::optional<GameConfig> config;
  if (read->Succeeded())
    if (auto object = Utils::ConvertByteArrayToSerializeObject(read->Bytes())) config = GameConfig::FromJson(*object);
  // On this path nothing is delivered, and the cache and the stored address stay as they were.
  if (!config) {
    Logger::Error("Packaged config " + std::string(PACKAGED_DEFAULT) + " cannot be read or decoded", TAG);
    co_return;
  }
  Deliver(callbackRes, *config);
  Cache(*config);
  // The packaged default is now in use, so no address may count as already fetched. With ""
  // stored, the next reply that carries an address differs and is downloaded.
  OfflineData::SetString("ConfigURL", "");
}

}  // namespace Brivolt

namespace Brivolt {

// Works without the sequences: the file is read and decoded before the call returns, and neither
// the cache nor a callback is touched. A record without a list counts as a failure, but an empty
// list is returned as it is.
std::optional<std::vector<std::string>> RemoteConfig::PackagedLevelList() {
  std::optional<std::vector<std::uint8_t>> bytes;
  if (auto path = engine::store::AssetPath(PACKAGED_DEFAULT)) bytes = engine::store::ReadFileBytes(*path);
  std::optional<GameConfig> config;
  if (bytes)
    if (auto object = Utils::ConvertByteArrayToSerializeObject(*bytes)) config = GameConfig::FromJson(*object);
  if (!config || !config->levelsData) {
    Logger::Error("Packaged config " + std::string(PACKAGED_DEFAULT) + " has no readable level list", TAG);
    return std::nullopt;
  }
  return config->levelsData;
}

}  // namespace Brivolt
