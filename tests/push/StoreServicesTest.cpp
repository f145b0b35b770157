// Store-version check, in-app review flow, attribution connects and store links.
#include <gtest/gtest.h>

#include "platform/sdk/attribution/AttributionSdk.h"
#include "platform/sdk/links/StoreLinks.h"
#include "platform/sdk/review/ReviewSdk.h"
#include "services/common/GameInfo.h"
#include "services/store/BrivoltTenjin.h"
#include "services/store/GoogleIAR.h"
#include "services/store/NewVersionChecker.h"
#include "tests/push/PushEndpoints.h"
#include "tests/services/ServiceFixture.h"

namespace {

using Brivolt::NewVersionChecker;

// The installed build is fixed at 12, and the store's build comes from whatever reply the
// endpoints object holds. That makes each outcome depend on the reply alone.
class VersionCheckTest : public servicetest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Settings().Set("buildNumber", "12");
    endpoints = std::make_unique<pushtest::PushEndpoints>(service);
    checker = world.world().CreateGameObject("NewVersionChecker")->AddComponent<NewVersionChecker>();
  }
  // Once a comparison is recorded, the start call sends nothing and the wait ends at once. The
  // ASSERT leaves only this helper on failure, so the calling test carries on.
  void Check() {
    checker->StartCheckingNewVersion(Brivolt::GameInfo::Current());
    ASSERT_TRUE(FrameUntil([&] { return !checker->IsChecking(); }));
  }
  std::size_t BuildRequests() { return service.Requests(pushtest::PushEndpoints::BUILD).size(); }

  std::unique_ptr<pushtest::PushEndpoints> endpoints;
  NewVersionChecker* checker = nullptr;
};

TEST_F(VersionCheckTest, OutcomesByReply) {
  struct Case {
    const char* name;
    testsupport::HttpReply reply;
    bool checked;
    bool newer;
  };
  // Builds are compared as numbers: as text, "9" would rank above "12" and count as newer. The
  // whole message must be numeric, so "13b" records nothing, and neither does a 204 reply despite
  // being a success status.
  const Case cases[] = {
      {"same build", {200, R"({"message":"12"})"}, true, false},
      {"newer build", {200, R"({"message":"13"})"}, true, true},
      {"older build", {200, R"({"message":"9"})"}, true, false},
      {"not a number", {200, R"({"message":"13b"})"}, false, false},
      {"empty message", {200, R"({"message":""})"}, false, false},
      {"not JSON", {200, "build 13"}, false, false},
      {"other status", {204, ""}, false, false},
      {"server error", {500, "{}"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one checker, and a recorded result would suppress the next case's request,
    // so both flags and the request list are cleared.
    checker->isNewVersionChecked = false;
    checker->hasNewBuildVersion = false;
    service.ClearRequests();
    endpoints->SetBuildReply(c.reply);
    Check();
    EXPECT_EQ(checker->isNewVersionChecked, c.checked);
    EXPECT_EQ(checker->HasNewVersionOnStore(), c.newer);
    // A recorded comparison is not asked again; anything else is.
    Check();
    // Check has run twice by now: a recorded comparison leaves one request, an unusable reply
    // leaves two.
    EXPECT_EQ(BuildRequests(), c.checked ? 1u : 2u);
  }
  // This stands after the loop, so it shows that some failing case logged an error, not that each
  // one did.
  EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "[Brivolt]"));
}

TEST_F(VersionCheckTest, SendsTheVersionDataAndOneCheckAtATime) {
  endpoints->SetStoreBuild("20");
  checker->StartCheckingNewVersion(Brivolt::GameInfo::Current());
  EXPECT_TRUE(checker->IsChecking());
  // The second start falls while the first is still running and must be dropped; the single
  // request below proves it.
  checker->StartCheckingNewVersion(Brivolt::GameInfo::Current());
  ASSERT_TRUE(FrameUntil([&] { return !checker->IsChecking(); }));
  const auto sent = service.Requests(pushtest::PushEndpoints::BUILD);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(MemberOrder(sent[0].body), (std::vector<std::string>{"bundleId", "platform"}));
  const auto body = nlohmann::json::parse(sent[0].body);
  EXPECT_EQ(body["bundleId"], Brivolt::BundleId());
  EXPECT_EQ(body["platform"], "android");
  EXPECT_TRUE(checker->HasNewVersionOnStore());
  // Store build 20 against 12 had set the flag, and the reset has to withdraw that answer.
  checker->ResetChecker();
  EXPECT_FALSE(checker->HasNewVersionOnStore());
}

class ReviewFlowTest : public testing::Test {
 protected:
  void SetUp() override {
    Brivolt::SDK::ReviewKnobs knobs;
    knobs.requestDelay = 0.5;
    knobs.launchDelay = 0.5;
    Brivolt::SDK::ReviewSdk::Reset(knobs);
    Brivolt::GoogleIAR::ResetProcessState();
  }
  // The flow's state is static, so without this a prepared review would carry over into the next
  // test.
  void TearDown() override { Brivolt::GoogleIAR::ResetProcessState(); }
  std::vector<std::string> Operations() {
    std::vector<std::string> ops;
    for (const auto& c : Brivolt::SDK::ReviewSdk::Calls()) ops.push_back(c.operation);
    return ops;
  }
  // Gives the time of the first matching call, or -1 if the operation never happened.
  double TimeOf(const std::string& op) {
    for (const auto& c : Brivolt::SDK::ReviewSdk::Calls())
      if (c.operation == op) return c.time;
    return -1;
  }
  engine::TestWorld tw;
  engine::CaptureLogSink log;
};

TEST_F(ReviewFlowTest, RateBeforePreparationWaitsAndLaunchesATenthAfter) {
  auto* iar = Brivolt::GoogleIAR::Instance();
  // Nothing is prepared yet, so this request can only wait: a second later the SDK has still not
  // been called.
  iar->RateNow();
  tw.StepSeconds(1.0);
  EXPECT_TRUE(Operations().empty());
  iar->InitFlow();
  // Repeating both calls must not repeat the work. Two InitFlow and two RateNow calls end in one
  // manager, one request and one launch.
  iar->InitFlow();
  iar->RateNow();
  tw.StepSeconds(2.0);
  EXPECT_EQ(Operations(), (std::vector<std::string>{"CreateManager", "RequestReviewFlow", "LaunchReviewFlow"}));
  // The request takes 0.5 s and the launch follows 0.1 s later, so the gap is 0.6 s. The tolerance
  // is three frames, 0.05 s.
  EXPECT_NEAR(TimeOf("LaunchReviewFlow") - TimeOf("RequestReviewFlow"), 0.5 + 0.1, 3.0 / 60.0);
  EXPECT_TRUE(log.Contains("Initializing in-app review request flow"));
  EXPECT_FALSE(log.Contains("Flow error:---"));
  // The review info is dropped after the launch.
  EXPECT_EQ(Brivolt::GoogleIAR::reviewInfo, nullptr);
}

TEST_F(ReviewFlowTest, Errors) {
  struct Case {
    const char* name;
    std::string requestError, launchError;
    std::vector<std::string> operations;
    bool flowErrorLogged;
  };
  const Case cases[] = {
      {"preparation fails silently", "no play store", "", {"CreateManager", "RequestReviewFlow"}, false},
      {"launch fails", "", "quota", {"CreateManager", "RequestReviewFlow", "LaunchReviewFlow"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // When preparation fails, RateNow keeps waiting for info that never comes. Left running, it
    // could launch during the next case and spoil its list of operations.
    Brivolt::GoogleIAR::Instance()->StopAllCoroutines();  // the former case's waiting launch
    // Called by hand to empty the SDK's call list and the process state between cases. The error
    // knobs are set afterwards because the reset replaces them.
    SetUp();
    Brivolt::SDK::ReviewSdk::Knobs().requestError = c.requestError;
    Brivolt::SDK::ReviewSdk::Knobs().launchError = c.launchError;
    log.Clear();
    Brivolt::GoogleIAR::Instance()->InitFlow();
    Brivolt::GoogleIAR::Instance()->RateNow();
    tw.StepSeconds(3.0);
    EXPECT_EQ(Operations(), c.operations);
    EXPECT_EQ(log.Contains(engine::LogLevel::ERROR, "Flow error:---"), c.flowErrorLogged);
  }
}

TEST(TenjinTest, ConnectsWhenReachableAndOnEveryReturn) {
  engine::TestWorld tw;
  Brivolt::SDK::AttributionSdk::Reset();
  Brivolt::SDK::DevicePlatform::SetNetworkReachable(false);
  auto* tenjin = Brivolt::BrivoltTenjin::Instance();
  tenjin->Init();
  EXPECT_EQ(Brivolt::SDK::AttributionSdk::ConnectCalls(), 0);
  Brivolt::SDK::DevicePlatform::SetNetworkReachable(true);
  tenjin->Init();
  tw.world().SendApplicationPause(true);
  tw.world().SendApplicationPause(false);
  // One connect comes from the second Init and one from the resume. The Init without a network and
  // the pause itself add none.
  EXPECT_EQ(Brivolt::SDK::AttributionSdk::ConnectCalls(), 2);
  tw.StepSeconds(1.0);
  EXPECT_EQ(Brivolt::SDK::AttributionSdk::CompletedConnects(), 2);
}

TEST(StoreLinksTest, OnlyWebAndStoreLinksAreAcceptedAndNoneIsHandedOnHeadless) {
  using Brivolt::SDK::StoreLinks;
  StoreLinks::Reset();
  struct Case {
    std::string url;
    bool accepted;
  };
  const Case cases[] = {
      {StoreLinks::StoreLink("com.brivolt.loolevels"), true},
      {"https://www.facebook.com/groups/loolevels", true},
      {"HTTP://example.com/a?b=c", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;end", false},
      {"https://example.com/a b", false},
      {"--help", false},
      {"https://", false},
  };
  // The scheme is matched without regard to case, so HTTP passes, while a space inside the address
  // or nothing after the scheme gets it refused.
  for (const Case& c : cases) EXPECT_EQ(StoreLinks::OpenURL(c.url), c.accepted) << c.url;
  // Refused addresses are recorded as well, so there is one entry for each case.
  ASSERT_EQ(StoreLinks::Opened().size(), std::size(cases));
  EXPECT_EQ(StoreLinks::Opened()[0].url, "market://details?id=com.brivolt.loolevels");
  for (const auto& link : StoreLinks::Opened()) EXPECT_FALSE(link.handedToSystem);
}

}  // namespace
