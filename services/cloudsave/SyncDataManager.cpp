/*
 * Downloads and uploads the save record and decides when an upload may go out. Login
 * synchronization sets isWaitingForSyncData, and FetchingData clears it when there is no server
 * record or no conflict with the local one. A conflict keeps it set until one of the OnChoose
 * methods runs, and a failed download leaves it for ForceSynchronizeData to retry. The contacting
 * count covers both kinds of request: a download gives way to anything in flight, an upload only
 * when it is not forced.
 */
#include "services/cloudsave/SyncDataManager.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "framework/common/Logger.h"
#include "framework/common/OfflineData.h"
#include "services/common/ServiceJson.h"
#include "services/common/ServiceRequest.h"
#include "services/common/Settings.h"
#include "services/device/DeviceInfo.h"

namespace Brivolt {

nlohmann::ordered_json ToJson(const SyncDataManager::FetchInfo& info) {
  nlohmann::ordered_json j;
  j["bvUid"] = info.bvUid;
  j["facebookId"] = info.facebookId;
  j["bundleId"] = info.bundleId;
  return j;
}

// The save travels as a string holding JSON text, not as a nested object; FetchingData expects the
// same form back.
nlohmann::ordered_json ToJson(const SyncDataManager::SyncInfo& info) {
  nlohmann::ordered_json j;
  j["bvUid"] = info.bvUid;
  j["facebookId"] = info.facebookId;
  j["bundleId"] = info.bundleId;
  j["data"] = info.data;
  return j;
}

void SyncDataManager::OnFacebookLogin() {
  const std::string stored = OfflineData::GetString(FBUID_KEY);
  // An empty string counts as blank too. The unsigned char matters because std::isspace is
  // undefined for negative values.
  const bool blank = std::all_of(stored.begin(), stored.end(), [](unsigned char c) { return std::isspace(c); });
  if (!blank) return;
  OfflineData::SetString(FBUID_KEY, UserId());
  // The player id is asked again so the service links it to the account.
  StartCoroutine(DeviceInfo::Instance()->RequestingBVUID(gameInfo, nullptr));
}

void SyncDataManager::OnSynchronizationData() {
  Logger::Info("OnSynchronizationData");
  isWaitingForSyncData = true;
  StartCoroutine(FetchingData(false, UserId()));
}

void SyncDataManager::OnChooseServerData() {
  // With either copy missing, nothing is replaced, but the hold on uploads is still lifted.
  if (onlineSaveData && saveGameData) {
    saveGameData->SyncWithData(*onlineSaveData);
    // Kept at once: the choice must survive a restart before the next upload.
    saveGameData->SaveLocal();
  }
  onlineSaveData.reset();
  isWaitingForSyncData = false;
  conflictPending = false;
}

void SyncDataManager::OnChooseMyData() {
  // The flags are cleared first; with isWaitingForSyncData still set, the call below would not
  // upload.
  isWaitingForSyncData = false;
  downloadFailed = false;
  conflictPending = false;
  ForceSynchronizeData(true);
}

void SyncDataManager::ForceSynchronizeData(bool forceSync) {
  if (!HasAccessToken || !HasAccessToken()) return;
  if (!isWaitingForSyncData) {
    StartCoroutine(SynchronizingData(forceSync, UserId()));
    // While uploads are held, a download still running or a conflict awaiting its choice makes
    // this call do nothing.
    return;
  }
  // Held back only because the server copy is unknown: look at it again, then upload.
  if (downloadFailed && !conflictPending) StartCoroutine(FetchingData(true, UserId()));
}

void SyncDataManager::OnApplicationFocus(bool focused) {
  if (!focused) ForceSynchronizeData(false);
}

// The id is taken by value because the coroutine outlives the caller's temporary string.
engine::Coroutine SyncDataManager::FetchingData(bool uploadAfter, std::string facebookId) {
  if (contacting > 0) co_return;
  ++contacting;
  FetchInfo info{DeviceInfo::Instance()->BVUID(), facebookId, BundleId()};
  auto handle = SendRequest(Utils::GetRequest(gameInfo.ApiUrl() + FETCH_API, "POST", gameInfo.GetBVToken(),
                                              Utils::GetBodyRawFromSerializeClass(info), RequestTimeout()));
  co_await WaitForRequest(handle);
  const engine::net::HttpResponse& response = handle->Response();
  // Becomes true only on outcomes that release the hold on uploads; the follow-up upload at the
  // end depends on it.
  bool settled = false;
  if (IsNetworkError(response) || IsHttpError(response)) {
    // The server copy is unknown: uploads wait until a later download succeeds.
    Logger::Error("FetchData Error: " + response.error);
    downloadFailed = true;
  } else if (response.status != 200) {
    isWaitingForSyncData = false;
    downloadFailed = false;
    conflictPending = false;
    Logger::Error("FetchData Error: " + response.error + "  - with response code: " + std::to_string(response.status));
    settled = true;
  } else {
    std::optional<nlohmann::json> reply = Json::Parse(response.body);
    // An empty body is let through and ends up as empty data, meaning no saved record. A non-empty
    // body must be a JSON object.
    if (!response.body.empty() && (!reply || !reply->is_object())) {
      Logger::Error("FetchData Error: the reply is not a JSON object");
      downloadFailed = true;
    } else {
      downloadFailed = false;
      FetchResponse fetched;
      if (reply) Json::Read(*reply, "data", fetched.data);
      SyncGameData online;
      // "{}" is what SynchronizingData sends when there is no local record, so it is read back as
      // no save.
      if (fetched.data.empty() || fetched.data == "{}") {
        isWaitingForSyncData = false;
        conflictPending = false;
        settled = true;
      } else if (!SyncGameData::FromJson(fetched.data, online)) {
        Logger::Error("FetchData Error: the saved data is not a record");
        downloadFailed = true;
      } else {
        onlineSaveData = online;
        // isWaitingForSyncData is deliberately left alone in this branch, so losing focus cannot
        // upload over the server copy before the player chooses.
        if (saveGameData && saveGameData->IsConflictWith(online)) {
          isConflictData = true;
          conflictPending = true;
          if (DataConflictEvent) DataConflictEvent->Raise();
        } else {
          isWaitingForSyncData = false;
          conflictPending = false;
          settled = true;
        }
      }
    }
  }
  // The response is a reference obtained from the handle, so the handle is released only after its
  // last use.
  handle.reset();
  --contacting;
  if (settled && uploadAfter && !facebookId.empty()) StartCoroutine(SynchronizingData(true, facebookId));
}

engine::Coroutine SyncDataManager::SynchronizingData(bool forceSync, std::string facebookId) {
  // Leaves before the count is raised, so each increment is matched by the decrement at the end.
  if (contacting > 0 && !forceSync) co_return;
  ++contacting;
  // The record is serialized before the wait; changes made while the request runs are left for a
  // later upload.
  SyncInfo info{DeviceInfo::Instance()->BVUID(), facebookId, BundleId(), saveGameData ? saveGameData->GetJSON() : "{}"};
  auto handle = SendRequest(Utils::GetRequest(gameInfo.ApiUrl() + SYNC_API, "POST", gameInfo.GetBVToken(),
                                              Utils::GetBodyRawFromSerializeClass(info), RequestTimeout()));
  co_await WaitForRequest(handle);
  const engine::net::HttpResponse& response = handle->Response();
  // A failed upload is only logged and changes no flag, so the next loss of focus can send the
  // record again.
  if (IsNetworkError(response) || IsHttpError(response))
    Logger::Error("SynchronizingData Error: " + response.error);
  else if (response.status != 200)
    Logger::Error("SynchronizingData Error: " + response.error + "  - with response code: " +
                  std::to_string(response.status));
  handle.reset();
  --contacting;
}

void DataUpdater::AddCurrency(int increase) {
  if (data) data->AddCurrency(increase);
}

void DataUpdater::Update() {
  // Skips the frame when either the label or the record is missing.
  if (engine::Text* label = Currency.Get(); label && data) label->text = std::to_string(data->Currency());
}

}  // namespace Brivolt
