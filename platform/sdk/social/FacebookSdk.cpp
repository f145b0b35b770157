/*
 * Simulates a social login, graph queries and friend invitations from a local profile file. One
 * shared state holds the profiles, the access token, the scripted answers and at most one open
 * login and one open invitation. Profiles are read on first need; a login turns the selected
 * account into a token, and graph queries and invitations then answer for that token's user.
 * Dialogs go to the presenter if there is one and are finished by AnswerLogin and
 * AnswerAppRequest. Result callbacks are handed to Later, so they do not run inside the call that
 * asked.
 */
#include "platform/sdk/social/FacebookSdk.h"

#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/engine/log/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/sdk/device/FacebookAppEvents.h"
#include "platform/sdk/mediation/SdkTimers.h"
#include "platform/sdk/social/GeneratedAvatar.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"

namespace Brivolt::SDK {
namespace {

// 1 << 20 is 1,048,576 bytes, the limit given to each read of a profile file.
constexpr std::uint64_t PROFILES_MAX_BYTES = 1u << 20;
// Queries are compared as whole strings, so the same fields in another order, or a leading slash
// more or less, count as unsupported.
constexpr const char* ME_QUERY = "me?fields=id,name,picture{url}";
constexpr const char* FRIENDS_QUERY = "/me/friends?fields=picture{url},name";

struct User {
  std::string name;
  std::string picture;
};

struct AccountEntry {
  std::vector<std::string> friends;    // who play, in the file's order (a repeat is kept)
  std::vector<std::string> invitable;  // who do not play yet
};

struct CannedReply {
  std::string raw;
  std::string error;
};

struct State {
  bool profilesLoaded = false;
  std::map<std::string, User> users;
  std::map<std::string, AccountEntry> accounts;
  // The map sorts accounts by id, so the file's order is kept here for Account(), which falls back
  // to the first one.
  std::vector<std::string> accountOrder;
  std::string defaultAccount;
  std::string chosenAccount;

  std::optional<AccessToken> token;
  LoginAnswer answer = LoginAnswer::ASK;
  ILoginPresenter* presenter = nullptr;
  bool loginPending = false;
  std::vector<std::string> pendingPermissions;
  std::function<void(const LoginResult&)> pendingLogin;
  // 60 days, or 5,184,000 seconds.
  double tokenLifetimeSeconds = 60.0 * 24 * 3600;

  std::map<std::string, CannedReply> canned;
  bool appRequestPending = false;
  std::vector<std::string> pendingRecipients;
  std::function<void(const AppRequestResult&)> pendingAppRequest;
  // Tells "nothing scripted" apart from a scripted null in `recipients`, which stands for a
  // cancelled dialog.
  bool recipientsScripted = false;
  std::optional<std::vector<std::string>> recipients;
  int graphRequests = 0;
  std::map<std::string, std::shared_ptr<engine::Texture>> avatars;
  std::uint64_t requestSerial = 0;
};

State& Shared() {
  static State state;
  return state;
}

void Later(std::function<void()> action) {
  // An id of 0 is taken as a timer that was not started; the action is then only logged as lost,
  // not run on the spot.
  if (SdkTimers::After(0.0, action) == 0) engine::Log::Error("[FacebookSdk] no world to answer in");
}

std::string RandomToken() {
  std::random_device device;
  static const char* HEX = "0123456789abcdef";
  std::string token = "EAAS";
  // The mask keeps the low four bits, an index from 0 to 15 into the 16 digits. With its
  // four-letter prefix the token is 44 characters long.
  for (int i = 0; i < 40; ++i) token += HEX[device() & 15];
  return token;
}

void EnsureProfiles() {
  State& s = Shared();
  if (s.profilesLoaded) return;
  // Set before reading, so a missing or broken file is tried once and not again on every call.
  // Profiles loaded earlier through LoadProfilesText also set it, which keeps the asset from
  // replacing them.
  s.profilesLoaded = true;
  auto path = engine::store::AssetPath(FacebookSdk::PROFILES_ASSET);
  if (!path) return;
  auto text = engine::store::ReadFileText(*path, PROFILES_MAX_BYTES);
  if (!text) {
    engine::Log::Error(std::string("[FacebookSdk] no profile file ") + FacebookSdk::PROFILES_ASSET);
    return;
  }
  FacebookSdk::LoadProfilesText(*text);
}

std::string PictureOf(const std::string& id) {
  const State& s = Shared();
  auto it = s.users.find(id);
  if (it != s.users.end() && !it->second.picture.empty()) return it->second.picture;
  // GeneratedAvatar takes this form apart again to find the id to draw.
  return std::string(FacebookSdk::AVATAR_SCHEME) + id;
}

// Builds one user record. The ordered JSON type keeps keys in the order they are added, so idFirst
// decides the order in the text: id first for the "me" reply, picture first for friends. A user
// missing from the profiles gets the id as name.
nlohmann::ordered_json UserJson(const std::string& id, bool idFirst) {
  nlohmann::ordered_json j;
  const State& s = Shared();
  auto it = s.users.find(id);
  const std::string name = it != s.users.end() ? it->second.name : id;
  nlohmann::ordered_json picture;
  picture["data"]["url"] = PictureOf(id);
  if (idFirst) {
    j["id"] = id;
    j["name"] = name;
    j["picture"] = picture;
  } else {
    j["picture"] = picture;
    j["name"] = name;
    j["id"] = id;
  }
  return j;
}

GraphResult Answer(const std::string& query) {
  State& s = Shared();
  // Canned replies come before the token check, so a test can script a query even while logged
  // out.
  if (auto it = s.canned.find(query); it != s.canned.end()) return {it->second.error, it->second.raw};
  if (!s.token) return {"An active access token must be used to query information about the current user.", ""};
  const std::string& me = s.token->userId;
  if (query == ME_QUERY) return {"", UserJson(me, true).dump()};
  if (query == FRIENDS_QUERY) {
    // Made an array explicitly, so a user without friends gets "data":[] and a total_count of 0; a
    // plain empty value would be written as null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    if (auto it = s.accounts.find(me); it != s.accounts.end())
      for (const std::string& id : it->second.friends) list.push_back(UserJson(id, false));
    nlohmann::ordered_json reply;
    reply["data"] = list;
    reply["summary"]["total_count"] = list.size();
    return {"", reply.dump()};
  }
  return {"Unsupported get request: " + query, ""};
}

}  // namespace

bool FacebookSdk::IsInitialized() { return FacebookAppEvents::IsInitialized(); }
void FacebookSdk::Init(const std::function<void()>& onInitComplete) { FacebookAppEvents::Init(onInitComplete); }
void FacebookSdk::ActivateApp() { FacebookAppEvents::ActivateApp(); }
void FacebookSdk::LogAppEvent(const std::string& eventName, std::optional<double> valueToSum) {
  FacebookAppEvents::LogAppEvent(eventName, valueToSum);
}

bool FacebookSdk::IsLoggedIn() { return Shared().token.has_value(); }

std::optional<AccessToken> FacebookSdk::CurrentAccessToken() { return Shared().token; }

void FacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                           std::function<void(const LoginResult&)> callback) {
  State& s = Shared();
  EnsureProfiles();
  if (s.loginPending) {
    // One dialog at a time, as the real client: the second caller is told it was cancelled.
    Later([callback] {
      if (callback) callback({true, ""});
    });
    return;
  }
  s.loginPending = true;
  s.pendingPermissions = permissions;
  s.pendingLogin = std::move(callback);
  // The presenter takes precedence over a scripted answer. With neither, the login stays pending
  // until AnswerLogin is called.
  if (s.presenter) {
    s.presenter->ShowLoginDialog(UserName(Account()), permissions);
  } else if (s.answer != LoginAnswer::ASK) {
    const bool accept = s.answer == LoginAnswer::ACCEPT;
    Later([accept] { AnswerLogin(accept); });
  }
}

bool FacebookSdk::IsLoginPending() { return Shared().loginPending; }

// Closes the pending login and does nothing when there is none. The account is looked up now, so a
// SetAccount made while the dialog was open counts. The token is stored before the callback is
// queued, so the callback finds the user logged in, and it may start another login because the
// pending flag is already down.
void FacebookSdk::AnswerLogin(bool accept) {
  State& s = Shared();
  if (!s.loginPending) return;
  s.loginPending = false;
  if (s.presenter) s.presenter->HideLoginDialog();
  auto callback = std::move(s.pendingLogin);
  s.pendingLogin = nullptr;
  LoginResult result;
  const std::string account = Account();
  if (!accept) {
    // Cancelling leaves a token from an earlier login in place.
    result.cancelled = true;
  } else if (account.empty()) {
    result.error = "no account in the profile file";
  } else {
    AccessToken token;
    token.userId = account;
    token.tokenString = RandomToken();
    // The default lifetime comes to 5,184,000,000 milliseconds, more than 32 bits can hold, hence
    // the 64-bit cast.
    token.expirationUtcMs =
        engine::Time::UtcNowMilliseconds() + static_cast<std::int64_t>(s.tokenLifetimeSeconds * 1000.0);
    token.permissions = s.pendingPermissions;
    s.token = std::move(token);
  }
  Later([callback, result] {
    if (callback) callback(result);
  });
}

void FacebookSdk::LogOut() {
  State& s = Shared();
  s.token.reset();
}

void FacebookSdk::GraphGet(const std::string& query, std::function<void(const GraphResult&)> callback) {
  EnsureProfiles();
  ++Shared().graphRequests;
  // Answered from the state at the time of the request, as a server would.
  GraphResult result = Answer(query);
  Later([callback, result] {
    if (callback) callback(result);
  });
}

namespace {

// Turns the chosen recipients into a result: null means cancelled, while an empty list still
// counts as sent. The token is tested first, so a logged-out user gets the error even for a
// cancelled request. Only sent requests use up a serial number; the first is "1000001".
AppRequestResult InviteResult(const std::optional<std::vector<std::string>>& to) {
  State& s = Shared();
  AppRequestResult result;
  if (!s.token) {
    result.error = "not logged in";
  } else if (!to) {
    result.cancelled = true;
    result.rawResult = "{\"cancelled\":true}";
  } else {
    nlohmann::json raw;
    raw["request"] = std::to_string(1000000 + ++s.requestSerial);
    raw["to"] = *to;
    result.rawResult = raw.dump();
  }
  return result;
}

}  // namespace

void FacebookSdk::AppRequest(const std::string& message, const std::vector<std::string>& /*filters*/,
                             std::function<void(const AppRequestResult&)> callback) {
  EnsureProfiles();
  State& s = Shared();
  std::vector<std::string> invitable;
  if (s.token)
    if (auto it = s.accounts.find(s.token->userId); it != s.accounts.end()) invitable = it->second.invitable;
  // These cases are answered without a dialog. Scripted recipients win even over a presenter; with
  // no script and no presenter the request goes to everyone the account can invite. A request made
  // while another is open must end here, or it would overwrite the first one's callback and
  // recipients.
  if (s.recipientsScripted || !s.presenter || !s.token || s.appRequestPending) {
    std::optional<std::vector<std::string>> to = s.recipientsScripted ? s.recipients : invitable;
    if (s.appRequestPending) to.reset();  // one dialog at a time
    AppRequestResult result = InviteResult(to);
    Later([callback, result] {
      if (callback) callback(result);
    });
    return;
  }
  s.appRequestPending = true;
  s.pendingRecipients = invitable;
  s.pendingAppRequest = std::move(callback);
  std::vector<std::pair<std::string, std::string>> named;
  for (const std::string& id : invitable) named.emplace_back(id, UserName(id));
  s.presenter->ShowAppRequestDialog(message, named);
}

bool FacebookSdk::IsAppRequestPending() { return Shared().appRequestPending; }

void FacebookSdk::AnswerAppRequest(bool send) {
  State& s = Shared();
  if (!s.appRequestPending) return;
  s.appRequestPending = false;
  if (s.presenter) s.presenter->HideAppRequestDialog();
  auto callback = std::move(s.pendingAppRequest);
  s.pendingAppRequest = nullptr;
  // Recipients are those listed when the dialog opened, but InviteResult checks the token now, so
  // logging out in between turns the answer into an error.
  std::optional<std::vector<std::string>> to;
  if (send) to = s.pendingRecipients;
  AppRequestResult result = InviteResult(to);
  Later([callback, result] {
    if (callback) callback(result);
  });
}

std::shared_ptr<engine::Texture> FacebookSdk::GeneratedAvatar(const std::string& url) {
  const std::string scheme = AVATAR_SCHEME;
  if (url.rfind(scheme, 0) != 0) return nullptr;
  const std::string id = url.substr(scheme.size());
  if (id.empty()) return nullptr;
  State& s = Shared();
  // One texture per id is kept and shared by later calls until Reset. The slot is a reference into
  // the map, so assigning to it fills the cache.
  auto& slot = s.avatars[id];
  if (!slot) slot = DrawAvatar(id);
  return slot;
}

// Replaces the users, accounts and default account as a whole; nothing is merged. The new tables
// are built in locals and moved in at the end, so text that is rejected leaves the earlier
// profiles as they were.
bool FacebookSdk::LoadProfilesText(const std::string& text) {
  State& s = Shared();
  s.profilesLoaded = true;
  // With exceptions turned off, bad text yields a discarded value, which fails the is_object test
  // below.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("users") || !j["users"].is_array()) {
    engine::Log::Error("[FacebookSdk] the profile file is not an object with a list \"users\"");
    return false;
  }
  // A missing or non-string field reads as an empty string, so a record without a usable id is
  // skipped in the loops below.
  auto textOf = [](const nlohmann::json& o, const char* name) {
    return o.is_object() && o.contains(name) && o[name].is_string() ? o[name].get<std::string>() : std::string();
  };
  auto listOf = [](const nlohmann::json& o, const char* name) {
    std::vector<std::string> out;
    if (o.contains(name) && o[name].is_array())
      for (const auto& e : o[name])
        if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
  };
  std::map<std::string, User> users;
  for (const auto& u : j["users"]) {
    const std::string id = textOf(u, "id");
    if (id.empty()) continue;
    users[id] = {textOf(u, "name"), textOf(u, "picture")};
  }
  std::map<std::string, AccountEntry> accounts;
  std::vector<std::string> order;
  if (j.contains("accounts") && j["accounts"].is_array())
    for (const auto& a : j["accounts"]) {
      const std::string id = textOf(a, "id");
      if (id.empty() || !a.is_object()) continue;
      // A repeated account keeps its first place in the order but takes the lists of its last
      // entry: A, B, A gives the order A, B with A's lists from the third entry.
      if (!accounts.count(id)) order.push_back(id);
      accounts[id] = {listOf(a, "friends"), listOf(a, "invitable")};
    }
  s.users = std::move(users);
  s.accounts = std::move(accounts);
  s.accountOrder = std::move(order);
  s.defaultAccount = textOf(j, "defaultAccount");
  return true;
}

bool FacebookSdk::LoadProfilesFile(const std::filesystem::path& path) {
  // A failed read does not mark the profiles as loaded, so the default asset is still tried on the
  // next need if nothing was loaded before.
  auto text = engine::store::ReadFileText(path, PROFILES_MAX_BYTES);
  if (!text) {
    engine::Log::Error("[FacebookSdk] cannot read the profile file " + path.string());
    return false;
  }
  return LoadProfilesText(*text);
}

void FacebookSdk::SetAccount(const std::string& userId) { Shared().chosenAccount = userId; }

std::string FacebookSdk::Account() {
  EnsureProfiles();
  const State& s = Shared();
  // The chosen id is not checked against the profiles: an unknown one can log in, and then has its
  // id as name and an empty friend list. Choosing an empty id goes back to the file's default.
  if (!s.chosenAccount.empty()) return s.chosenAccount;
  if (!s.defaultAccount.empty()) return s.defaultAccount;
  return s.accountOrder.empty() ? std::string() : s.accountOrder.front();
}

std::string FacebookSdk::UserName(const std::string& userId) {
  EnsureProfiles();
  const State& s = Shared();
  auto it = s.users.find(userId);
  return it == s.users.end() ? std::string() : it->second.name;
}

// Read only when a login starts, so changing it does not answer a login that is already waiting.
void FacebookSdk::SetLoginAnswer(LoginAnswer answer) { Shared().answer = answer; }
void FacebookSdk::SetPresenter(ILoginPresenter* presenter) { Shared().presenter = presenter; }
void FacebookSdk::SetTokenLifetimeSeconds(double seconds) { Shared().tokenLifetimeSeconds = seconds; }

void FacebookSdk::SetGraphReply(const std::string& query, std::string rawResult, std::string error) {
  Shared().canned[query] = {std::move(rawResult), std::move(error)};
}

void FacebookSdk::ClearGraphReplies() { Shared().canned.clear(); }

void FacebookSdk::SetAppRequestRecipients(std::optional<std::vector<std::string>> recipients) {
  // The script stays in force for later requests until Reset.
  Shared().recipientsScripted = true;
  Shared().recipients = std::move(recipients);
}

int FacebookSdk::GraphRequestCount() { return Shared().graphRequests; }

void FacebookSdk::Reset() {
  ILoginPresenter* presenter = Shared().presenter;
  // Drops the token, the scripts and the avatar cache, and forgets pending callbacks without
  // calling them. Profiles go too, so the next call that needs them reads the asset again.
  Shared() = State{};
  Shared().presenter = presenter;  // the screen stays; only the session is new
}

}  // namespace Brivolt::SDK
