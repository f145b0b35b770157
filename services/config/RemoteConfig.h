#pragma once
// Obtains the GameConfig: a locator request gives the address of the current document, which is
// downloaded (through the HTTPS proxy when the direct download fails), cached in "save.bin" and
// delivered; without the service the cache, else the packaged "Config/data.bin", is delivered.
// One instance for the process (plain lazily created singleton).
//
// All operations are timed sequences; start them on a behaviour and await them. Each one ends,
// whatever the network or the files do. The callback gets every record obtained (possibly more
// than once over a run) and only complete records; a load that obtains none calls nothing.
// While a full load runs, a second StartLoadingConfig ends at once and delivers nothing.
//
// Failure outcomes beyond the happy path: a document that is not a JSON object is a failed
// download (cache or packaged default follow); a cache file that cannot be decoded is logged and
// the packaged default is delivered instead.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/common/Singleton.h"
#include "platform/engine/sequence/Coroutine.h"
#include "services/common/GameInfo.h"
#include "services/config/GameConfig.h"

namespace Brivolt {

// Body of the locator request.
struct RemoteConfigRequestInfo {
  std::string bundleId;
  std::string bvUid;
  std::string platform;
  int32_t buildNumber = 0;
};

nlohmann::ordered_json ToJson(const RemoteConfigRequestInfo& info);

class RemoteConfig : public Utilities::Singleton<RemoteConfig> {
 public:
  using Callback = std::function<void(const GameConfig&)>;

  static constexpr std::string_view CACHE_FILE = "save.bin";
  static constexpr std::string_view PACKAGED_DEFAULT = "Config/data.bin";
  static constexpr std::string_view PROXY_PATH = "game/proxy?link=";

  bool isOnlineConfigLoaded = false;
  bool isRequestingConfig = false;

  engine::Coroutine StartLoadingConfig(GameInfo gameInfo, Callback callbackRes);
  // The full load, only while no online configuration has been confirmed in this run.
  engine::Coroutine StartCheckingNewConfig(GameInfo gameInfo, Callback callbackRes);
  // The cache unless forceLoadDefault (or the cache is missing or damaged), else the packaged default.
  engine::Coroutine LoadOfflineConfig(Callback callbackRes, bool forceLoadDefault);
  engine::Coroutine LoadOnlineConfig(std::string url, Callback callbackRes, bool forceLoadDefault);
  engine::Coroutine LoadStreamingAssetConfig(Callback callbackRes);
  // Delivers the document's body through the proxy, or "" after an error.
  engine::Coroutine RetryingWithProxyURL(std::string url, std::function<void(const std::string&)> callbackDone);

  // The level list of the packaged default configuration, read at once; none when it cannot be read.
  // Stands in for a configuration that lists no level.
  static std::optional<std::vector<std::string>> PackagedLevelList();

  // "https://<proxyHost>/game/proxy?link=<document address, percent-encoded>".
  static std::string ProxyUrl(std::string_view documentUrl);

  // Forgets the run's state, as a new process would (tests and the debug console).
  void Reset() { *this = RemoteConfig(); }
};

}  // namespace Brivolt
