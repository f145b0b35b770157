// Push start and registration over the messaging stand-in and the test publisher service.
#include <gtest/gtest.h>

#include "platform/sdk/push/PushMessagingSdk.h"
#include "services/common/GameInfo.h"
#include "services/push/FireBaseMgr.h"
#include "tests/push/PushEndpoints.h"
#include "tests/services/ServiceFixture.h"

namespace {

using Brivolt::FireBaseMgr;
using Brivolt::SDK::PushMessagingSdk;

// Keeps the raised strings in order, so a test can compare the whole sequence and notice extra or
// missing events.
class StringRecorder : public Brivolt::IEventReceiver<std::string> {
 public:
  void OnEventRaised(const std::string& value) override { values.push_back(value); }
  std::vector<std::string> values;
};

class PushRegistrationTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // This value must come back in the Brivolt-Token header of the registration request.
    Settings().Set("brivoltToken_android", "android-token-1");
    endpoints = std::make_unique<pushtest::PushEndpoints>(service);
    Brivolt::SDK::PushKnobs knobs;
    knobs.token = "token-abc";
    // Tests that need the token run frames for longer than this one second.
    knobs.tokenDelay = 1.0;
    // The knobs go in before the manager is created, so it never meets the settings of an earlier
    // test.
    PushMessagingSdk::Reset(knobs);
    manager = world.world().CreateGameObject("FireBaseMgr")->AddComponent<FireBaseMgr>();
    manager->MessageNotifyEvent = messages;
    messages->RegisterListener(&received);
  }
  void TearDown() override {
    // The event is shared with the manager and refers to a member of this fixture, so the link is
    // cut before either is torn down.
    messages->UnregisterListener(&received);
    PushMessagingSdk::Reset();
    ServiceTest::TearDown();
  }
  std::vector<testsupport::RecordedRequest> Registrations() {
    return service.Requests(pushtest::PushEndpoints::PUSH_REGISTRATION);
  }

  std::unique_ptr<pushtest::PushEndpoints> endpoints;
  FireBaseMgr* manager = nullptr;
  std::shared_ptr<Brivolt::StringEvent> messages = std::make_shared<Brivolt::StringEvent>();
  StringRecorder received;
};

TEST_F(PushRegistrationTest, SentOnceAfterBothTheIdAndTheTokenExist) {
  auto initEvent = std::make_shared<Brivolt::BasicEvent>();
  manager->ListenTo(initEvent);
  // Raising the event starts messaging. Three seconds cover the token delay, so the token is
  // present and only the missing player id holds the request back.
  initEvent->Raise();  // the level count reached the threshold
  FrameSeconds(3.0);
  EXPECT_EQ(manager->Token(), "token-abc");
  EXPECT_TRUE(Registrations().empty());  // no player id handed over yet

  manager->SetupInfo(Brivolt::GameInfo::Current(), "player-7");
  manager->SetupInfo(Brivolt::GameInfo::Current(), "player-8");  // only the first counts
  ASSERT_TRUE(FrameUntil([&] { return !Registrations().empty(); }));
  Frame(3);
  // A refreshed token, a second raise and a direct start call all follow the finished
  // registration. None of them may cause a second request.
  PushMessagingSdk::RefreshToken("token-new");
  initEvent->Raise();
  manager->OnInitializeFireBaseMessenger();
  FrameSeconds(3.0);

  const auto sent = Registrations();
  ASSERT_EQ(sent.size(), 1u);
  // The manager adopts the new token although the request already sent carried the old one.
  EXPECT_EQ(manager->Token(), "token-new");
  // The order is checked on the raw body, because the parsed JSON object sorts its members by name
  // and would hide it.
  EXPECT_EQ(MemberOrder(sent[0].body), (std::vector<std::string>{"token", "platform", "bvUid", "bundleId", "country"}));
  const auto body = nlohmann::json::parse(sent[0].body);
  EXPECT_EQ(body["token"], "token-abc");
  EXPECT_EQ(body["platform"], "FCM");
  EXPECT_EQ(body["bvUid"], "player-7");
  EXPECT_EQ(body["bundleId"], Brivolt::BundleId());
  EXPECT_EQ(body["country"], "VN");
  EXPECT_EQ(sent[0].Header("Brivolt-Token"), "android-token-1");
  EXPECT_EQ(sent[0].Header("Content-Type"), "application/json");
}

TEST_F(PushRegistrationTest, AnEmptyFirstIdIsKeptAndSent) {
  // An empty id still counts as the first one, so the later non-empty id is ignored and bvUid goes
  // out empty.
  manager->SetupInfo(Brivolt::GameInfo::Current(), "");
  manager->SetupInfo(Brivolt::GameInfo::Current(), "later-id");
  manager->OnInitializeFireBaseMessenger();
  ASSERT_TRUE(FrameUntil([&] { return !Registrations().empty(); }, 300));
  EXPECT_EQ(nlohmann::json::parse(Registrations()[0].body)["bvUid"], "");
}

TEST_F(PushRegistrationTest, MissingDependenciesOrAFailingCheckSendNothing) {
  struct Case {
    const char* name;
    std::string status;
    bool throwOnCheck;
    const char* logged;
  };
  const Case cases[] = {
      {"missing", "missing", false, "Could not resolve all Firebase dependencies: missing"},
      {"throws", "available", true, "Firebase error: messaging library missing from the build"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Brivolt::SDK::PushKnobs knobs;
    knobs.dependencyStatus = c.status;
    knobs.throwOnCheck = c.throwOnCheck;
    PushMessagingSdk::Reset(knobs);
    // Both cases share one manager, so the mark left by the first start is cleared by hand to let
    // the second case run its dependency check.
    manager->isInitCall = false;
    manager->SetupInfo(Brivolt::GameInfo::Current(), "player-1");
    manager->OnInitializeFireBaseMessenger();
    FrameSeconds(5.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, c.logged));
    EXPECT_TRUE(Registrations().empty());
    // A refused delivery shows that messaging never started, beyond the fact that nothing was
    // sent.
    EXPECT_FALSE(PushMessagingSdk::Deliver({"s", "t", "b"}));
  }
}

TEST_F(PushRegistrationTest, NotificationsRaiseTheirBody) {
  // This message must not be queued either: its body is absent from the values compared at the
  // end.
  EXPECT_FALSE(PushMessagingSdk::Deliver({"sender", "Title", "before start"}));
  manager->OnInitializeFireBaseMessenger();
  // Half a second is shorter than the token delay, so notifications have to work before a token
  // exists.
  FrameSeconds(0.5);
  ASSERT_TRUE(PushMessagingSdk::Deliver({"sender", "Gift", "A friend sent you a roll"}));
  ASSERT_TRUE(
      PushMessagingSdk::Deliver({"sender", "", Brivolt::SDK::PushOptionText({"loolevels", "--push", "Hello"})}));
  Frame();
  EXPECT_EQ(received.values, (std::vector<std::string>{"A friend sent you a roll", "Hello"}));
}

TEST(PushOptionTest, ReadsBothForms) {
  using Brivolt::SDK::PushOptionText;
  EXPECT_EQ(PushOptionText({"loolevels", "--push", "Hi there"}), "Hi there");
  EXPECT_EQ(PushOptionText({"loolevels", "--push=Hi"}), "Hi");
  // With the flag as the last argument there is no value to take, and the result is empty instead
  // of a read past the end.
  EXPECT_EQ(PushOptionText({"loolevels", "--push"}), "");
  EXPECT_EQ(PushOptionText({"loolevels", "--headless"}), "");
}

}  // namespace
