// The social account over the network's stand-in: login accepted and refused, profile, friends,
// logout then another account, invitations, pictures, and the token kept out of the log.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "framework/common/OfflineData.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Texture.h"
#include "platform/sdk/device/FacebookAppEvents.h"
#include "platform/sdk/social/GeneratedAvatar.h"
#include "services/tracking/TrackingManager.h"
#include "tests/social/SocialFixture.h"

namespace {

using socialtest::SocialTest;
using Brivolt::FBManager;

// Drives the game's FBManager through logins, friend lists, invitations, avatars and logouts, with
// FacebookSdk playing the network's side. A test usually makes a request on fb, answers the dialog
// or scripts its answer, steps frames so that the replies arrive, then reads the manager, the
// event counters and the tracking queue. Where a check stands before the next Frame call matters,
// because it looks at the state between a request and its reply. The helper here copies the queued
// tracking names in queue order, so a test can search them for one event.
std::vector<std::string> TrackedNames() {
  std::vector<std::string> names;
  for (const auto& e : Brivolt::TrackingManager::Instance()->Queue()) names.push_back(e.eventName);
  return names;
}

class AccountTest : public SocialTest {};

// Login comes in two stages. The token gives the user id and raises the login event, while
// CurrentUser is still null; the profile then brings the name and raises the synchronisation
// event, within ten more frames.
TEST_F(AccountTest, AcceptedLoginGivesTheTokenUserAtOnceThenTheProfileAndTheSync) {
  fb->onFacebookLoginRequest();
  Frame();
  EXPECT_EQ(logins.count, 0);  // the dialog waits for the player
  FacebookSdk::AnswerLogin(true);
  Frame();
  ASSERT_TRUE(fb->HasAccessToken());
  EXPECT_EQ(logins.count, 1);
  EXPECT_EQ(fb->CurrentUser(), nullptr);
  EXPECT_EQ(fb->GetUserID(), "1");  // from the access token, before the profile
  EXPECT_EQ(synchronizations.count, 0);
  ASSERT_TRUE(FrameUntil([&] { return synchronizations.count == 1; }, 10));
  EXPECT_EQ(fb->GetUserName(), "Alice");
  EXPECT_EQ(fb->GetUserID(), "1");
  const auto token = FacebookSdk::CurrentAccessToken();
  ASSERT_TRUE(token);
  // Vector equality also fixes the order in which the permissions are listed.
  EXPECT_EQ(token->permissions, (std::vector<std::string>{"public_profile", "user_friends"}));
  const auto names = TrackedNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "fb_login"), names.end());
  // A second press while logged in does nothing.
  fb->onFacebookLoginRequest();
  Frame(3);
  EXPECT_FALSE(FacebookSdk::IsLoginPending());
  EXPECT_EQ(logins.count, 1);
}

TEST_F(AccountTest, RefusedOrScriptedLogins) {
  struct Case {
    const char* name;
    Brivolt::SDK::LoginAnswer answer;
    // When this is false, accept is not read: the scripted answer decides the outcome alone.
    bool byTest;  // the test answers the pending dialog itself
    bool accept;
    bool loggedIn;
  };
  const Case cases[] = {
      {"player cancels the dialog", Brivolt::SDK::LoginAnswer::ASK, true, false, false},
      {"scripted refusal", Brivolt::SDK::LoginAnswer::REFUSE, false, false, false},
      {"scripted acceptance", Brivolt::SDK::LoginAnswer::ACCEPT, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the login left by the case before has to go, and the counter
    // goes back to zero after it. Without this, a refusal following an acceptance would still find
    // a token.
    FacebookSdk::LogOut();
    logins.count = 0;
    FacebookSdk::SetLoginAnswer(c.answer);
    fb->onFacebookLoginRequest();
    Frame();
    // Under ASK the dialog stays open until it is answered here; REFUSE and ACCEPT need no answer
    // from the test.
    if (c.byTest) FacebookSdk::AnswerLogin(c.accept);
    Frame(3);
    EXPECT_EQ(fb->HasAccessToken(), c.loggedIn);
    EXPECT_EQ(logins.count, c.loggedIn ? 1 : 0);
    EXPECT_EQ(fb->GetUserID().empty(), !c.loggedIn);
  }
}

TEST_F(AccountTest, AnExpiredTokenIsNoLogin) {
  // A lifetime of -1 second makes the token already out of date when the login is accepted. The
  // SDK still reports a login, but the manager reports no token and an empty user id, so game code
  // has to ask the manager and not the SDK.
  FacebookSdk::SetTokenLifetimeSeconds(-1);
  FacebookSdk::SetLoginAnswer(Brivolt::SDK::LoginAnswer::ACCEPT);
  fb->onFacebookLoginRequest();
  Frame(3);
  EXPECT_TRUE(FacebookSdk::IsLoggedIn());
  EXPECT_FALSE(fb->HasAccessToken());
  EXPECT_EQ(fb->GetUserID(), "");
}

TEST_F(AccountTest, AFriendListedTwiceIsKeptOnceAndTheRestFollow) {
  LogIn("1");
  EXPECT_EQ(FriendIds(), (std::vector<std::string>{"2", "3", "4", "5"}));
  EXPECT_EQ(fb->FriendsCount(), 4);
  ASSERT_TRUE(fb->GetFriend("5"));
  EXPECT_EQ(fb->GetFriend("5")->Name, "Emi");
  // An id outside the list gives a null friend, so callers must test the result before using it.
  EXPECT_EQ(fb->GetFriend("6"), nullptr);
}

// The cases run on one manager, one after the other. The first leaves friend 7 behind and the
// second expects an empty list, so a reply that can't be read also clears what an earlier one had
// filled in.
TEST_F(AccountTest, OddFriendReplies) {
  struct Case {
    const char* name;
    std::string raw;
    std::vector<std::string> ids;
  };
  // Builds a complete friend entry with an empty picture address: user("7") gives id 7 and name
  // N7. The entry for 9 is written by hand because it must lack the picture member; reading stops
  // there, so 8 is lost although its own entry is complete.
  const auto user = [](const char* id) {
    return std::string(R"({"id":")") + id + R"(","name":"N)" + id + R"(","picture":{"data":{"url":""}}})";
  };
  const std::string two = user("7") + "," + user("8");
  const Case cases[] = {
      {"entry without a picture stops the list there", ("{\"data\":[" + user("7") + R"(,{"id":"9","name":"x"},)" +
                                                        user("8") + "]}"),
       {"7"}},
      {"not JSON", "{\"data\":[", {}},
      {"no list", R"({"error":{"message":"rate limited"}})", {}},
      {"a repeat between others", "{\"data\":[" + two + "," + user("7") + "]}", {"7", "8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FBManager* manager = fb;
    // With exceptions turned off, broken text such as {"data":[ parses to a discarded value
    // instead of throwing, and that value is what FillFriends has to cope with.
    manager->FillFriends(nlohmann::json::parse(c.raw, nullptr, false));
    std::vector<std::string> ids;
    for (const auto& f : manager->Friends()) ids.push_back(f->Id);
    EXPECT_EQ(ids, c.ids);
  }
}

TEST_F(AccountTest, FriendsAskedWhileARequestRunsGetTheListAsItIs) {
  LogIn("1");
  int firstCalls = 0, secondCalls = 0;
  // Starts at 99 so that the 0 expected below can only come from the callback having run with an
  // empty list.
  std::size_t secondSize = 99;
  fb->RequestFriendList([&](const FBManager::FriendList&) { ++firstCalls; });
  fb->RequestFriendList([&](const FBManager::FriendList& list) {
    ++secondCalls;
    secondSize = list.size();
  });
  EXPECT_EQ(secondCalls, 1);  // at once
  EXPECT_EQ(secondSize, 0u);
  // The first caller is answered once its reply arrives; the second must not be called again by
  // that same reply.
  Frame(3);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 1);
  EXPECT_EQ(FacebookSdk::GraphRequestCount(), 2);  // the profile and one friends request
}

TEST_F(AccountTest, LogoutForgetsThePlayerSoTheNextAccountSeesOnlyItsOwn) {
  LogIn("1");
  ASSERT_EQ(FriendIds().size(), 4u);
  // Puts a stored user id in place, so that the check below shows the logout emptying it and not
  // merely finding it empty.
  Brivolt::OfflineData::SetString("FBUID", "1");
  fb->onFacebookLogoutRequest();
  EXPECT_EQ(logouts.count, 1);
  EXPECT_FALSE(fb->HasAccessToken());
  EXPECT_EQ(fb->CurrentUser(), nullptr);
  EXPECT_EQ(fb->FriendsCount(), 0);
  EXPECT_EQ(fb->GetFriend("3"), nullptr);
  EXPECT_EQ(fb->GetUserName(), "");
  EXPECT_EQ(Brivolt::OfflineData::GetString("FBUID"), "");
  const auto names = TrackedNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "fb_logout"), names.end());

  LogIn("2");
  EXPECT_EQ(fb->GetUserName(), "Bob");
  // Bob's list is 1 and 6. None of Alice's friends 2 to 5 may show up in it.
  EXPECT_EQ(FriendIds(), (std::vector<std::string>{"1", "6"}));
}

// Both requests are still under way when the logout comes, as no frame runs in between. Their late
// replies must not fill the friends or the user in again, and the request mark must clear.
TEST_F(AccountTest, RepliesAskedForBeforeALogoutAreDropped) {
  LogIn("1");
  bool called = false;
  fb->RequestFriendList([&](const FBManager::FriendList&) { called = true; });
  fb->RequestCurrentUser(nullptr, true);
  fb->onFacebookLogoutRequest();
  Frame(3);
  EXPECT_TRUE(called);  // the caller still hears back, with nothing
  EXPECT_EQ(fb->FriendsCount(), 0);
  EXPECT_EQ(fb->CurrentUser(), nullptr);
  EXPECT_FALSE(fb->IsRequestingFriendsList());
}

TEST_F(AccountTest, InvitationsRaiseTheJoinedIdsAndCountThem) {
  struct Case {
    const char* name;
    // No value means the dialog was cancelled, while an empty list means it was answered with
    // nobody chosen. The two differ in tracking: an empty list is tracked as "0", a cancelled
    // dialog is not tracked, and neither raises the event.
    std::optional<std::vector<std::string>> to;
    // The event carries one string for the whole invitation: 6, 7 and 8 arrive as the single value
    // "6,7,8".
    std::vector<std::string> raised;
    std::optional<std::string> tracked;
  };
  const Case cases[] = {
      {"three friends", std::vector<std::string>{"6", "7", "8"}, {"6,7,8"}, "3"},
      {"none chosen", std::vector<std::string>{}, {}, "0"},
      {"dialog cancelled", std::nullopt, {}, std::nullopt},
  };
  LogIn("1");
  struct Recorder : Brivolt::IEventReceiver<std::string> {
    void OnEventRaised(const std::string& v) override { values.push_back(v); }
    std::vector<std::string> values;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder invited;
    fb->FriendsInvitedResponseEvent->RegisterListener(&invited);
    // The queue keeps growing from case to case. Its size before the invitation marks where this
    // case's events begin, so an earlier count can't be mistaken for this one.
    const std::size_t queued = Brivolt::TrackingManager::Instance()->Queue().size();
    FacebookSdk::SetAppRequestRecipients(c.to);
    fb->OnInviteFriends();
    Frame(2);
    // The recorder lives for one pass of the loop, so it has to leave the event before it goes out
    // of scope.
    fb->FriendsInvitedResponseEvent->UnregisterListener(&invited);
    EXPECT_EQ(invited.values, c.raised);
    const auto& queue = Brivolt::TrackingManager::Instance()->Queue();
    std::optional<std::string> value;
    for (std::size_t i = queued; i < queue.size(); ++i)
      if (queue[i].eventName == "invite_friends") value = queue[i].value;
    EXPECT_EQ(value, c.tracked);
  }
}

TEST_F(AccountTest, InvitingWhileLoggedOutStartsALogin) {
  fb->OnInviteFriends();
  Frame();
  EXPECT_TRUE(FacebookSdk::IsLoginPending());
}

TEST_F(AccountTest, GeneratedAvatarsArriveWithTheProfiles) {
  LogIn("1");
  // The result is dropped on purpose: the call is here to have the friend list filled for the loop
  // at the end.
  FriendIds();
  const auto& me = fb->CurrentUser();
  EXPECT_EQ(me->PhotoURL, std::string(FacebookSdk::AVATAR_SCHEME) + "1");
  std::shared_ptr<engine::Texture> mine;
  // No frame runs between this request and the check below, so a generated picture has to be
  // handed over during the call itself.
  me->RequestAvatar([&](const std::shared_ptr<engine::Texture>& t) { mine = t; });
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->Width(), Brivolt::SDK::AVATAR_SIZE);
  // The same id draws the same face; another id another one.
  EXPECT_EQ(FacebookSdk::GeneratedAvatar(me->PhotoURL), mine);
  auto other = Brivolt::SDK::DrawAvatar("2");
  auto again = Brivolt::SDK::DrawAvatar("1");
  const int mid = Brivolt::SDK::AVATAR_SIZE / 2;
  EXPECT_EQ(std::memcmp(again->Pixels(), mine->Pixels(), mine->Width() * mine->Height() * 4), 0);
  EXPECT_NE(std::memcmp(other->Pixels(), mine->Pixels(), mine->Width() * mine->Height() * 4), 0);
  EXPECT_EQ(mine->GetPixel(0, 0).a, 0);  // round: the corners are clear
  EXPECT_EQ(mine->GetPixel(mid, mid).a, 255);
  for (const auto& f : fb->Friends()) EXPECT_TRUE(f->Avatar()) << f->Id;
}

TEST_F(AccountTest, PicturesFromAnAddressAreDownloadedOncePerUserAndWaitersServedInOrder) {
  // One 2x2 PNG, served by the test service.
  auto tex = engine::Texture::Create(2, 2, {255, 0, 0, 255});
  const std::string file = (dir / "seven.png").string();
  ASSERT_TRUE(engine::WritePng(file, 2, 2, tex->Pixels()));
  // The PNG is written to disk and read back as bytes in binary mode, because the route has to
  // serve the encoded file and not the raw pixels.
  std::ifstream in(file, std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  service.AddRoute("GET", "pictures/7.png", [png](const testsupport::RecordedRequest&) {
    return testsupport::HttpReply{200, png, "image/png"};
  });
  LogIn("1");
  const std::string url = service.BaseUrl() + "pictures/7.png";
  const std::string user = R"({"id":"7","name":"Seven","picture":{"data":{"url":")" + url + R"("}}})";
  fb->FillFriends(nlohmann::json::parse("{\"data\":[" + user + "]}"));
  std::vector<int> order;
  fb->GetFriend("7")->RequestAvatar([&](const auto&) { order.push_back(1); });
  fb->GetFriend("7")->RequestAvatar([&](const auto&) { order.push_back(2); });
  // Filling the list again while the picture is on its way must join the running download; a
  // second one would make the request count 2.
  fb->FillFriends(nlohmann::json::parse("{\"data\":[" + user + "]}"));  // asked again before it arrives
  ASSERT_TRUE(FrameUntil([&] { return fb->GetFriend("7")->Avatar() != nullptr; }, 60));
  EXPECT_EQ(service.Requests("pictures/7.png").size(), 1u);
  fb->FillFriends(nlohmann::json::parse("{\"data\":[" + user + "]}"));
  EXPECT_TRUE(fb->GetFriend("7")->Avatar());  // from the cache at once
  EXPECT_EQ(service.Requests("pictures/7.png").size(), 1u);
  // Gives a stray extra download a few frames to show itself before the count is taken for the
  // last time.
  Frame(2);
  EXPECT_EQ(service.Requests("pictures/7.png").size(), 1u);
}

TEST_F(AccountTest, TheAccessTokenNeverReachesTheLogOrTheStore) {
  LogIn("1");
  FriendIds();
  // Copied before the logout, since there is no current token to read afterwards.
  const std::string token = FacebookSdk::CurrentAccessToken()->tokenString;
  // The searches below mean something only for a long token: an empty string is found in any text,
  // and a very short one could match by chance.
  ASSERT_GE(token.size(), 20u);
  fb->onFacebookLogoutRequest();
  Frame(3);
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
  // Reads each regular file under the test directory as raw bytes, whatever its format. This runs
  // after the logout, so what the logout writes is searched as well.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(token), std::string::npos) << entry.path();
  }
  // The token must stay out of the bodies sent to the game's own service too.
  for (const auto& request : service.Requests()) EXPECT_EQ(request.body.find(token), std::string::npos);
}

TEST_F(AccountTest, TheProfileFileFallsBackWhenItIsBad) {
  // Text that isn't JSON and valid JSON with an empty account list are both refused, and neither
  // may disturb the users already loaded.
  EXPECT_FALSE(FacebookSdk::LoadProfilesText("not json"));
  EXPECT_FALSE(FacebookSdk::LoadProfilesText(R"({"accounts": []})"));
  EXPECT_EQ(FacebookSdk::UserName("2"), "Bob");  // the users stay as they were
  // The packaged file reads and has the default account's friends.
  FacebookSdk::Reset();
  ASSERT_TRUE(FacebookSdk::LoadProfilesFile(std::string(LOOLEVELS_CONTENT_DIR) + "/Social/profiles.json"));
  EXPECT_FALSE(FacebookSdk::Account().empty());
  EXPECT_FALSE(FacebookSdk::UserName(FacebookSdk::Account()).empty());
}

}  // namespace

namespace {

// What a screen would draw: the network's two dialogs, answered as a player would.
class DialogRecorder : public Brivolt::SDK::ILoginPresenter {
 public:
  // Notes the number of permissions and not their names, so Alice's dialog becomes "login Alice
  // 2".
  void ShowLoginDialog(const std::string& name, const std::vector<std::string>& permissions) override {
    shown.push_back("login " + name + " " + std::to_string(permissions.size()));
  }
  void HideLoginDialog() override { shown.push_back("login hidden"); }
  void ShowAppRequestDialog(const std::string& message,
                            const std::vector<std::pair<std::string, std::string>>& recipients) override {
    std::string line = "invite " + message;
    for (const auto& [id, name] : recipients) line += " " + id + "=" + name;
    shown.push_back(line);
  }
  void HideAppRequestDialog() override { shown.push_back("invite hidden"); }
  // One list for both dialogs, so the order between showing and hiding them can be checked as
  // well.
  std::vector<std::string> shown;
};

TEST_F(AccountTest, WithAScreenThePlayerAnswersTheNetworksDialogs) {
  DialogRecorder screen;
  FacebookSdk::SetPresenter(&screen);
  fb->onFacebookLoginRequest();
  FacebookSdk::AnswerLogin(true);  // Continue
  ASSERT_TRUE(FrameUntil([&] { return fb->CurrentUser() != nullptr; }, 10));

  struct Recorder : Brivolt::IEventReceiver<std::string> {
    void OnEventRaised(const std::string& v) override { values.push_back(v); }
    std::vector<std::string> values;
  } invited;
  // One listener covers both invitations: the cancelled one adds nothing and the sent one adds
  // "6", which leaves exactly one value.
  fb->FriendsInvitedResponseEvent->RegisterListener(&invited);
  fb->OnInviteFriends();
  EXPECT_TRUE(FacebookSdk::IsAppRequestPending());
  FacebookSdk::AnswerAppRequest(false);  // Cancel
  Frame(2);
  fb->OnInviteFriends();
  FacebookSdk::AnswerAppRequest(true);  // Send
  Frame(2);
  fb->FriendsInvitedResponseEvent->UnregisterListener(&invited);
  // The SDK was given the address of a local object, so it has to let go of it before the test
  // returns.
  FacebookSdk::SetPresenter(nullptr);
  EXPECT_EQ(invited.values, std::vector<std::string>{"6"});
  const std::string invite = std::string("invite ") + FBManager::INVITE_MESSAGE + " 6=Farid";
  // Login shown and hidden, then the invitation shown and hidden twice: a cancelled dialog is
  // closed just like a sent one.
  EXPECT_EQ(screen.shown, (std::vector<std::string>{"login Alice 2", "login hidden", invite, "invite hidden", invite,
                                                    "invite hidden"}));
}

}  // namespace
