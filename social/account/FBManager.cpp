/*
 * Wraps the Facebook SDK in one account object that holds the player's profile, the friends and
 * their pictures. A login leads to the profile request and then to the data sync event, while
 * friends are fetched only on request. Graph replies become UserProfile objects, and LoadPicture
 * gives each its picture from the cache, from the SDK or from one download per user id. The SDK
 * answers later, so the login, profile and friends callbacks compare the session they started in
 * with the current one.
 */
#include "social/account/FBManager.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/common/Logger.h"
#include "framework/common/OfflineData.h"
#include "framework/common/UtilsTexture.h"
#include "platform/engine/time/Time.h"
#include "platform/sdk/social/FacebookSdk.h"
#include "services/cloudsave/SyncDataManager.h"
#include "services/tracking/TrackingManager.h"

namespace Brivolt {
namespace {

using SDK::FacebookSdk;

// "id", "name" and "picture" → "data" → "url" of one user object; throws when one is missing.
void ReadUser(const nlohmann::json& entry, std::string& id, std::string& name, std::string& url) {
  id = entry.at("id").get<std::string>();
  name = entry.at("name").get<std::string>();
  url = entry.at("picture").at("data").at("url").get<std::string>();
}

}  // namespace

void FBManager::Track(const std::string& name, const std::string& value) {
  if (TrackingManager* tracking = TrackingManager::Instance()) {
    if (value.empty())
      tracking->SendEvent(name);
    else
      tracking->SendEvent(name, value);
  }
}

bool FBManager::HasAccessToken() const {
  if (!FacebookSdk::IsInitialized() || !FacebookSdk::IsLoggedIn()) return false;
  const auto token = FacebookSdk::CurrentAccessToken();
  // Valid up to and including the expiry: with expirationUtcMs 1000 this holds at 1000 and fails
  // at 1001.
  return token && token->expirationUtcMs >= engine::Time::UtcNowMilliseconds();
}

std::string FBManager::GetUserID() const {
  if (!HasAccessToken()) return {};
  if (currentUser) return currentUser->Id;
  return FacebookSdk::CurrentAccessToken()->userId;
}

std::string FBManager::GetUserName() const { return currentUser ? currentUser->Name : std::string(); }

void FBManager::onFacebookLoginRequest() {
  if (FacebookSdk::IsLoggedIn()) return;
  const int asked = session;
  FacebookSdk::LogInWithReadPermissions(permissions, [this, asked](const SDK::LoginResult&) {
    // The SDK's login state decides, not the LoginResult, so a cancelled login ends here without
    // an event.
    if (Instance() != this || asked != session || !FacebookSdk::IsLoggedIn()) return;
    Track("fb_login");
    if (LoginSuccessEvent) LoginSuccessEvent->Raise();
    RequestCurrentUser([this](const UserProfilePtr&) {
      if (SynchronizeDataEvent) SynchronizeDataEvent->Raise();
    });
  });
}

void FBManager::onFacebookLogoutRequest() {
  if (!FacebookSdk::IsLoggedIn()) return;
  Track("fb_logout");
  // The cloud copy gets the last state while the login still exists.
  if (SyncDataManager* sync = SyncDataManager::Instance()) sync->ForceSynchronizeData(true);
  FacebookSdk::LogOut();
  ++session;
  currentUser.reset();
  friendsList.clear();
  friendIndex.clear();
  // Reset here because a friends reply still under way will find another session and leave the
  // flag alone; left set, it would block the next account's friends request.
  isRequestingFriendsList = false;
  if (LogoutSuccessEvent) LogoutSuccessEvent->Raise();
  OfflineData::SetString(SyncDataManager::FBUID_KEY, "");
}

void FBManager::OnInviteFriends() {
  if (!FacebookSdk::IsLoggedIn()) {
    // This only starts the login; the invitation has to be requested again afterwards.
    onFacebookLoginRequest();
    return;
  }
  FacebookSdk::AppRequest(INVITE_MESSAGE, inviteFriendsFilter, [this](const SDK::AppRequestResult& result) {
    if (Instance() != this) return;
    const nlohmann::json raw = nlohmann::json::parse(result.rawResult, nullptr, false);
    if (!raw.is_object()) return;
    auto to = raw.find("to");
    if (to == raw.end() || !to->is_array()) return;
    std::string joined;
    for (const auto& id : *to) {
      if (!id.is_string()) continue;
      if (!joined.empty()) joined += ",";
      joined += id.get<std::string>();
    }
    if (!joined.empty() && FriendsInvitedResponseEvent) FriendsInvitedResponseEvent->Raise(joined);
    Track("invite_friends", std::to_string(to->size()));
  });
}

// On a failed request or a changed session the callback is not called at all, unlike in
// RequestFriendList, so a caller must not depend on an answer.
void FBManager::RequestCurrentUser(std::function<void(const UserProfilePtr&)> callback, bool forceRefresh) {
  if (currentUser && !forceRefresh) {
    if (callback) callback(currentUser);
    return;
  }
  const int asked = session;
  FacebookSdk::GraphGet(ME_QUERY, [this, asked, callback](const SDK::GraphResult& result) {
    if (Instance() != this || asked != session) return;
    try {
      // Thrown so that a Graph error, bad JSON and a missing field share one handler. currentUser
      // is assigned only after the whole reply was read, so a failed refresh keeps the old
      // profile.
      if (!result.error.empty()) throw std::runtime_error(result.error);
      const nlohmann::json reply = nlohmann::json::parse(result.rawResult);
      std::string id, name, url;
      ReadUser(reply, id, name, url);
      auto profile = std::make_shared<UserProfile>(id);
      profile->Name = name;
      profile->PhotoURL = url;
      currentUser = profile;
      if (callback) callback(profile);
      LoadPicture(profile);
    } catch (const std::exception& e) {
      Logger::Error(e.what(), "[FB-RequestCurrentUser]");
    }
  });
}

void FBManager::RequestFriendList(std::function<void(const FriendList&)> callback, bool forceRefresh) {
  if (!FacebookSdk::IsLoggedIn()) {
    // A usage error; reported rather than thrown so a wrong caller never stops the frame.
    Logger::Error(LOGIN_FIRST, "[FB-RequestFriendList]");
    if (callback) callback(friendsList);
    return;
  }
  // forceRefresh passes over held friends but not over a running request: that caller gets the
  // list as it is now and is not called again when the reply comes.
  if ((!friendsList.empty() && !forceRefresh) || isRequestingFriendsList) {
    if (callback) callback(friendsList);
    return;
  }
  isRequestingFriendsList = true;
  const int asked = session;
  FacebookSdk::GraphGet(FRIENDS_QUERY, [this, asked, callback](const SDK::GraphResult& result) {
    if (Instance() != this) return;
    // A reply from before a logout must neither fill the list nor clear a flag that a newer
    // request may have set; its callback still runs, with the current list.
    if (asked == session) {
      if (result.error.empty()) {
        // Unparsable text empties the list through FillFriends, whereas a request error keeps the
        // friends already held.
        FillFriends(nlohmann::json::parse(result.rawResult, nullptr, false));
      } else {
        Logger::Warning("friends request failed: " + result.error, "[FB-RequestFriendList]");
      }
      isRequestingFriendsList = false;
    }
    if (callback) callback(friendsList);
  });
}

void FBManager::FillFriends(const nlohmann::json& reply) {
  friendsList.clear();
  friendIndex.clear();
  if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_array()) {
    Logger::Warning("friends reply without a list \"data\"", "[FB-RequestFriendList]");
    return;
  }
  for (const nlohmann::json& entry : reply["data"]) {
    std::string id, name, url;
    try {
      ReadUser(entry, id, name, url);
    } catch (const std::exception& e) {
      Logger::Warning(std::string("friends list stops at an unreadable entry: ") + e.what(), "[FB-RequestFriendList]");
      // Friends read so far stay: if the third of five entries is unreadable, two remain.
      break;
    }
    // A friend the network lists twice (paging overlap) is the same friend: keep the first.
    if (friendIndex.count(id)) continue;
    auto profile = std::make_shared<UserProfile>(id);
    profile->Name = name;
    profile->PhotoURL = url;
    // The size before push_back is the position the profile gets, so index and list must grow
    // together.
    friendIndex[id] = friendsList.size();
    friendsList.push_back(profile);
    LoadPicture(profile);
  }
}

UserProfilePtr FBManager::GetFriend(const std::string& fbid) const {
  auto it = friendIndex.find(fbid);
  return it == friendIndex.end() ? nullptr : friendsList[it->second];
}

void FBManager::LoadPicture(const UserProfilePtr& profile) {
  if (!profile) return;
  const std::string& id = profile->Id;
  if (auto it = cachedTexture.find(id); it != cachedTexture.end() && it->second) {
    profile->SetAvatar(it->second);
    return;
  }
  if (auto generated = FacebookSdk::GeneratedAvatar(profile->PhotoURL)) {
    cachedTexture[id] = generated;
    profile->SetAvatar(generated);
    return;
  }
  if (profile->PhotoURL.empty()) return;
  auto& waiting = downloading[id];
  // Held weakly, so a download does not keep alive a profile that logout has dropped.
  waiting.push_back(profile);
  if (waiting.size() > 1) return;  // one download per id; its arrival serves every waiting profile
  StartCoroutine(DownloadPicture(id, profile->PhotoURL));
}

// Both strings are copies, since the coroutine runs on after the caller and perhaps after the
// profile.
engine::Coroutine FBManager::DownloadPicture(std::string id, std::string url) {
  auto arrived = std::make_shared<bool>(false);
  std::function<void(std::shared_ptr<engine::Texture>)> onArrival = [this, id, arrived](
                                                                        std::shared_ptr<engine::Texture> texture) {
    *arrived = true;
    cachedTexture[id] = texture;
    auto it = downloading.find(id);
    if (it == downloading.end()) return;
    // Moved out and erased before the avatars are set, because SetAvatar runs callbacks that may
    // lead back into this map.
    auto profiles = std::move(it->second);
    downloading.erase(it);
    for (auto& weak : profiles)
      if (auto p = weak.lock()) p->SetAvatar(texture);
  };
  // Made before the wait: GCC 12 destroys temporaries of a co_await expression twice.
  engine::Coroutine download = Utils::GetTextureFromURL(url, std::move(onArrival));
  co_await download;
  // A failed download (logged by the helper) leaves the profiles waiting; the next look tries again.
  if (!*arrived) downloading.erase(id);
}

void FBManager::FBAppActive(std::function<void()> callback) {
  if (FacebookSdk::IsInitialized()) {
    FacebookSdk::ActivateApp();
    if (callback) callback();
    return;
  }
  FacebookSdk::Init([this, callback] {
    FacebookSdk::ActivateApp();
    if (callback) callback();
    // A saved token that is still valid counts as a login here; unlike the login request, this
    // path raises no sync event.
    if (FacebookSdk::IsInitialized() && HasAccessToken()) {
      if (LoginSuccessEvent) LoginSuccessEvent->Raise();
      RequestCurrentUser();
    }
  });
}

void FBManager::OnApplicationPause(bool paused) {
  if (!paused) FBAppActive();
}

}  // namespace Brivolt
