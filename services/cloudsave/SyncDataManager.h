#pragma once
// The cloud copy of the save record, keyed by the social-network user id and the player id.
// Uploads the local record whenever the app loses focus; after a login it first downloads the
// server copy and compares, and while the two differ it holds uploads back until the player has
// chosen which copy to keep. One instance for the process (persistent singleton).
//
// Uploads are held back while the server copy is unknown: after a download that failed, the next
// ForceSynchronizeData downloads again first and uploads only when that settles the question, so
// neither copy is ever overwritten unseen. Requests in flight are counted, so one that ends never
// clears the mark of another still running.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "framework/common/SaveGameData.h"
#include "framework/common/Singleton.h"
#include "framework/events/Channels.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/sequence/Coroutine.h"
#include "platform/render/ui/Text.h"
#include "services/common/GameInfo.h"

namespace Brivolt {

class SyncDataManager : public Utilities::SingletonPersistent<SyncDataManager> {
 public:
  static constexpr const char* FETCH_API = "player/data/fetch";
  static constexpr const char* SYNC_API = "player/data/save";
  static constexpr const char* FBUID_KEY = "FBUID";

  struct FetchInfo {
    std::string bvUid;
    std::string facebookId;
    std::string bundleId;
  };
  struct SyncInfo {
    std::string bvUid;
    std::string facebookId;
    std::string bundleId;
    std::string data;
  };
  struct FetchResponse {
    std::string data;
  };

  std::shared_ptr<SaveGameData> saveGameData;
  GameInfo gameInfo;
  std::shared_ptr<BasicEvent> DataConflictEvent;
  // The social account, bound in the scene (the account manager sits above this layer).
  std::function<bool()> HasAccessToken;
  std::function<std::string()> GetUserID;

  bool IsConflictData() const { return isConflictData; }
  const std::optional<SyncGameData>& OnlineData() const { return onlineSaveData; }
  bool IsWaitingForSyncData() const { return isWaitingForSyncData; }
  bool IsContactingServer() const { return contacting > 0; }

  void OnFacebookLogin();
  void OnSynchronizationData();
  void OnChooseMyData();
  void OnChooseServerData();
  void ForceSynchronizeData(bool forceSync = false);

  engine::Coroutine FetchingData(bool uploadAfter, std::string facebookId);
  engine::Coroutine SynchronizingData(bool forceSync, std::string facebookId);

 protected:
  void OnApplicationFocus(bool focused) override;

 private:
  std::string UserId() const { return GetUserID ? GetUserID() : std::string(); }

  std::optional<SyncGameData> onlineSaveData;
  bool isConflictData = false;
  bool isWaitingForSyncData = false;
  // The last download failed, so the server copy is unknown; the next sync downloads first.
  bool downloadFailed = false;
  // A conflict waits for the player's choice (IsConflictData stays true for the run).
  bool conflictPending = false;
  int contacting = 0;
};

nlohmann::ordered_json ToJson(const SyncDataManager::FetchInfo& info);
nlohmann::ordered_json ToJson(const SyncDataManager::SyncInfo& info);

// Shows the saved currency in a label, once per frame.
class DataUpdater : public engine::Behaviour {
 public:
  std::shared_ptr<SaveGameData> data;
  engine::Ref<engine::Text> Currency;
  engine::Ref<engine::Text> Heart;

  void AddCurrency(int increase);

 protected:
  void Update() override;
};

}  // namespace Brivolt
