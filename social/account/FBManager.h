#pragma once
// The player's social-network account: login with read permissions, logout, the player's own
// profile, the friends who also play (with their pictures) and invitations to those who do not.
// Other parts learn of the outcome through the four event channels. One instance for the process
// (persistent singleton).
//
// Logout forgets the player's profile and friends, and a reply that was asked for before a
// logout is dropped when it arrives, so the next account never sees the previous one's people.
// Friends are kept in the order the network listed them; a friend listed twice is kept once.
// The access token is the network library's: it is never logged or written anywhere.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/common/Singleton.h"
#include "framework/events/Channels.h"
#include "platform/engine/sequence/Coroutine.h"
#include "social/account/UserProfile.h"

namespace Brivolt {

class FBManager : public Utilities::SingletonPersistent<FBManager> {
 public:
  static constexpr const char* ME_QUERY = "me?fields=id,name,picture{url}";
  static constexpr const char* FRIENDS_QUERY = "/me/friends?fields=picture{url},name";
  static constexpr const char* INVITE_MESSAGE = "Come and Join me on the best Morvello!";
  static constexpr const char* LOGIN_FIRST = "You should login first before calling this function, bro!";

  using FriendList = std::vector<UserProfilePtr>;

  std::shared_ptr<BasicEvent> LoginSuccessEvent;
  std::shared_ptr<BasicEvent> LogoutSuccessEvent;
  std::shared_ptr<BasicEvent> SynchronizeDataEvent;
  std::shared_ptr<StringEvent> FriendsInvitedResponseEvent;
  std::vector<std::string> permissions{"public_profile", "user_friends"};
  std::vector<std::string> inviteFriendsFilter{"app_non_users"};

  void onFacebookLoginRequest();
  void onFacebookLogoutRequest();
  void OnInviteFriends();

  bool HasAccessToken() const;
  std::string GetUserID() const;
  std::string GetUserName() const;
  const UserProfilePtr& CurrentUser() const { return currentUser; }

  void RequestCurrentUser(std::function<void(const UserProfilePtr&)> callback = nullptr, bool forceRefresh = false);
  // Calls back once with the friends held (at once when they are held or a request is running).
  void RequestFriendList(std::function<void(const FriendList&)> callback = nullptr, bool forceRefresh = false);
  UserProfilePtr GetFriend(const std::string& fbid) const;
  int FriendsCount() const { return static_cast<int>(friendsList.size()); }
  const FriendList& Friends() const { return friendsList; }
  bool IsRequestingFriendsList() const { return isRequestingFriendsList; }

  void FBAppActive(std::function<void()> callback = nullptr);

  // Reads a Graph reply of the friends request; public for tests of odd replies.
  void FillFriends(const nlohmann::json& reply);

 protected:
  void OnApplicationPause(bool paused) override;

 private:
  void LoadPicture(const UserProfilePtr& profile);
  engine::Coroutine DownloadPicture(std::string id, std::string url);
  void Track(const std::string& name, const std::string& value = "");

  UserProfilePtr currentUser;
  FriendList friendsList;
  std::unordered_map<std::string, std::size_t> friendIndex;
  std::unordered_map<std::string, std::shared_ptr<engine::Texture>> cachedTexture;
  // Profiles waiting for a picture that is being downloaded, by user id.
  std::unordered_map<std::string, std::vector<std::weak_ptr<UserProfile>>> downloading;
  bool isRequestingFriendsList = false;
  // Bumped by every logout: replies asked for in an older session are dropped.
  int session = 0;
};

}  // namespace Brivolt
