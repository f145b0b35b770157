#pragma once
// The social services in a headless world against the test publisher service: the account
// manager over the social network's stand-in (profiles from a small file with one friend listed
// twice), the messages and the cloud save, wired as the first scene wires them.
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/social/FacebookSdk.h"
#include "services/cloudsave/SyncDataManager.h"
#include "services/messages/Messenger.h"
#include "social/account/FBManager.h"
#include "tests/services/ServiceFixture.h"
#include "tests/social/SocialEndpoints.h"

namespace socialtest {

// Alice's friends list Carmen twice; Bob's account has its own friends.
inline constexpr const char* PROFILES = R"({
  "defaultAccount": "1",
  "users": [{"id": "1", "name": "Alice"}, {"id": "2", "name": "Bob"}, {"id": "3", "name": "Carmen"},
            {"id": "4", "name": "Duc"}, {"id": "5", "name": "Emi"}, {"id": "6", "name": "Farid"}],
  "accounts": [{"id": "1", "friends": ["2", "3", "4", "3", "5"], "invitable": ["6"]},
               {"id": "2", "friends": ["1", "6"], "invitable": []}]
})";

// Counts raises of an event without a payload, so a test can tell one raise from several.
class Counter : public Brivolt::IEventReceiver<> {
 public:
  void OnEventRaised() override { ++count; }
  int count = 0;
};

class SocialTest : public servicetest::ServiceTest {
 protected:
  using FacebookSdk = Brivolt::SDK::FacebookSdk;

  void SetUp() override {
    // Has to come first: the settings, service and world used below belong to the base fixture.
    ServiceTest::SetUp();
    Settings().Set("brivoltToken_android", "android-token-1");
    // Kept short so that a stalled request fails quickly; a stall meant to succeed must stay below
    // it.
    Settings().Set("requestTimeout", 0.5);
    endpoints = std::make_unique<SocialEndpoints>(service);
    FacebookSdk::Reset();
    // With no presenter the login dialog waits for an answer from code, which LogIn gives.
    FacebookSdk::SetPresenter(nullptr);
    ASSERT_TRUE(FacebookSdk::LoadProfilesText(PROFILES));
    const Brivolt::GameInfo info = Brivolt::GameInfo::Current();

    save = std::make_shared<Brivolt::SaveGameData>();
    sync = world.world().CreateGameObject("SyncDataManager")->AddComponent<Brivolt::SyncDataManager>();
    sync->saveGameData = save;
    sync->gameInfo = info;
    sync->DataConflictEvent = conflictEvent;
    // These callbacks read fb when they are called, not now. It is still null at this point, so
    // they must not run before FBManager is created below.
    sync->HasAccessToken = [this] { return fb->HasAccessToken(); };
    sync->GetUserID = [this] { return fb->GetUserID(); };
    conflictEvent->RegisterListener(&conflicts);

    messenger = world.world().CreateGameObject("Messenger")->AddComponent<Brivolt::Messenger>();
    messenger->gameInfo = info;
    messenger->GiftCountChangeEvent = std::make_shared<Brivolt::IntEvent>();

    fb = world.world().CreateGameObject("FBManager")->AddComponent<Brivolt::FBManager>();
    fb->LoginSuccessEvent = std::make_shared<Brivolt::BasicEvent>();
    fb->LogoutSuccessEvent = std::make_shared<Brivolt::BasicEvent>();
    fb->SynchronizeDataEvent = std::make_shared<Brivolt::BasicEvent>();
    fb->FriendsInvitedResponseEvent = std::make_shared<Brivolt::StringEvent>();
    fb->LoginSuccessEvent->RegisterListener(&logins);
    fb->LogoutSuccessEvent->RegisterListener(&logouts);
    fb->SynchronizeDataEvent->RegisterListener(&synchronizations);
    // Comes after the events are set and the counters registered, so nothing raised from here on
    // is missed.
    fb->FBAppActive();
    Frame();
  }

  void TearDown() override {
    FacebookSdk::Reset();
    ServiceTest::TearDown();
  }

  // Logs in as that account, the player accepting the permission dialog; waits for the profile.
  void LogIn(const std::string& account) {
    // The account is chosen before the request, so the answered login is for that account.
    FacebookSdk::SetAccount(account);
    fb->onFacebookLoginRequest();
    Frame();
    ASSERT_TRUE(FacebookSdk::IsLoginPending());
    FacebookSdk::AnswerLogin(true);
    // Comparing the id matters when accounts are switched, as the profile of the previous user
    // does not end the wait.
    ASSERT_TRUE(FrameUntil([&] { return fb->CurrentUser() && fb->CurrentUser()->Id == account; }, 20));
  }

  // Requests the list, waits for both the callback and the end of the request, and then reads the
  // ids from fb->Friends() rather than from the callback's argument.
  std::vector<std::string> FriendIds() {
    std::vector<std::string> ids;
    bool called = false;
    fb->RequestFriendList([&](const Brivolt::FBManager::FriendList&) { called = true; });
    EXPECT_TRUE(FrameUntil([&] { return called && !fb->IsRequestingFriendsList(); }, 20));
    for (const auto& f : fb->Friends()) ids.push_back(f->Id);
    return ids;
  }

  std::unique_ptr<SocialEndpoints> endpoints;
  std::shared_ptr<Brivolt::SaveGameData> save;
  // The three plain pointers do not own anything; their components live on game objects of the
  // test world.
  Brivolt::SyncDataManager* sync = nullptr;
  Brivolt::Messenger* messenger = nullptr;
  Brivolt::FBManager* fb = nullptr;
  std::shared_ptr<Brivolt::BasicEvent> conflictEvent = std::make_shared<Brivolt::BasicEvent>();
  Counter conflicts, logins, logouts, synchronizations;
};

}  // namespace socialtest
