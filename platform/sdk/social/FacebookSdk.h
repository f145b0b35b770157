#pragma once
// Stand-in for the social network's client library: login with read permissions, logout, the
// current access token, Graph API GET requests, the app-request (invite) dialog and the app
// events (through FacebookAppEvents). Main thread only.
//
// Who the users are comes from a profile-and-friends file (packaged "Social/profiles.json",
// or LoadProfilesText/LoadProfilesFile): users with an id, a name and an optional picture URL,
// and accounts, each with the friends who play and the friends who may be invited. A user
// without a picture URL gets a generated avatar, addressed "standin-avatar://<id>" and drawn by
// GeneratedAvatar.
//
// A login asks the player: with a presenter installed (a window) it shows the permission dialog
// and waits for AnswerLogin; without one it takes the scripted answer (SetLoginAnswer), and
// with the answer ASK it waits for a test's AnswerLogin. Results, Graph replies and dialog
// results arrive on a later frame (SdkTimers), never inside the call that asked.
//
// The access token's text is a fresh random string per login; it lives in memory only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Texture;
}

namespace Brivolt::SDK {

struct AccessToken {
  std::string userId;
  std::string tokenString;
  std::int64_t expirationUtcMs = 0;
  std::vector<std::string> permissions;
};

struct LoginResult {
  bool cancelled = false;
  std::string error;  // "" unless the login failed
};

struct GraphResult {
  std::string error;  // "" on success
  std::string rawResult;
};

struct AppRequestResult {
  bool cancelled = false;
  std::string error;
  std::string rawResult;  // {"request":"<id>","to":["<id>",...]} when sent
};

enum class LoginAnswer { ASK, ACCEPT, REFUSE };

// Draws the network's dialogs when there is a screen: the permission dialog (its buttons call
// FacebookSdk::AnswerLogin) and the invite dialog (FacebookSdk::AnswerAppRequest).
class ILoginPresenter {
 public:
  virtual ~ILoginPresenter() = default;
  virtual void ShowLoginDialog(const std::string& userName, const std::vector<std::string>& permissions) = 0;
  virtual void HideLoginDialog() = 0;
  // The friends who may be invited, by id, with their names.
  virtual void ShowAppRequestDialog(const std::string& message,
                                    const std::vector<std::pair<std::string, std::string>>& recipients) = 0;
  virtual void HideAppRequestDialog() = 0;
};

class FacebookSdk {
 public:
  static constexpr const char* AVATAR_SCHEME = "standin-avatar://";
  static constexpr const char* PROFILES_ASSET = "Social/profiles.json";

  // Initialisation, activation and app events go through FacebookAppEvents, which tracking also uses.
  static bool IsInitialized();
  static void Init(const std::function<void()>& onInitComplete);
  static void ActivateApp();
  static void LogAppEvent(const std::string& eventName, std::optional<double> valueToSum = std::nullopt);

  static bool IsLoggedIn();
  static void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                       std::function<void(const LoginResult&)> callback);
  static void LogOut();
  // None when logged out.
  static std::optional<AccessToken> CurrentAccessToken();

  static void GraphGet(const std::string& query, std::function<void(const GraphResult&)> callback);
  // With a presenter (and no scripted recipients) the player picks in the invite dialog.
  static void AppRequest(const std::string& message, const std::vector<std::string>& filters,
                         std::function<void(const AppRequestResult&)> callback);
  static bool IsAppRequestPending();
  // Send: every friend the dialog listed is invited; otherwise the player cancelled.
  static void AnswerAppRequest(bool send);

  // The picture behind a generated avatar URL (made once per id), or none for any other URL.
  static std::shared_ptr<engine::Texture> GeneratedAvatar(const std::string& url);

  // --- the stand-in's knobs ---
  // False (logged) when the text is not a profile file; the users then stay as they were.
  static bool LoadProfilesText(const std::string& text);
  static bool LoadProfilesFile(const std::filesystem::path& path);
  // The account the next login signs in as (default: the file's "defaultAccount", else its first).
  static void SetAccount(const std::string& userId);
  static std::string Account();
  static std::string UserName(const std::string& userId);
  static void SetLoginAnswer(LoginAnswer answer);
  static void SetPresenter(ILoginPresenter* presenter);
  // The player's answer to the pending login; ignored when none is pending.
  static bool IsLoginPending();
  static void AnswerLogin(bool accept);
  // Lifetime of the next tokens (default 60 days); negative makes them expired at once.
  static void SetTokenLifetimeSeconds(double seconds);
  // Replaces the reply of one Graph query (raw text, or an error when `error` is not empty).
  static void SetGraphReply(const std::string& query, std::string rawResult, std::string error = "");
  static void ClearGraphReplies();
  // Recipients the invite dialog returns (none: the player cancels); default: every invitable friend.
  static void SetAppRequestRecipients(std::optional<std::vector<std::string>> recipients);
  static int GraphRequestCount();
  // Back to a fresh process: logged out, no knobs, profiles read again from the package on need.
  static void Reset();
};

}  // namespace Brivolt::SDK
