// The cloud copy of the save record: the download after a login, conflicts resolved both ways,
// uploads held back while the server copy is unknown and tried again later, and every request
// ending with the contact mark cleared.
#include <gtest/gtest.h>

#include "framework/common/OfflineData.h"
#include "tests/social/SocialFixture.h"

namespace {

using socialtest::SocialEndpoints;
using socialtest::SocialTest;
using testsupport::HttpReply;
using testsupport::RouteFault;

// Checks when the save record may travel to the server, using a local service that can be told to
// fail. LinkWith sets both sides up and runs the first download, LoseFocus asks for a
// synchronisation as the running game would, and Settle waits until the contact mark is clear. The
// rule behind the tests is that nothing is uploaded while the server copy is unknown or in
// conflict with the device. Uploads counts the save requests from the start of the test, so later
// checks expect running totals.
class CloudSaveTest : public SocialTest {
 protected:
  // Logs in as Alice with this many coins here and, when given, this record online; the
  // synchronisation the login starts has run to its end.
  void LinkWith(int localCoins, std::optional<std::string> online) {
    // The coins, the online record and the listener must be in place before the login, because the
    // download compares the two records and the event is raised along the way.
    save->AddCurrency(localCoins);
    if (online) endpoints->SetSaved("1", *online);
    fb->SynchronizeDataEvent->RegisterListener(&syncListener);
    LogIn("1");
    ASSERT_TRUE(FrameUntil([&] { return syncListener.count == 1; }, 20));
    sync->OnSynchronizationData();
    Settle();
  }
  void Settle() {
    ASSERT_TRUE(FrameUntil([&] { return !sync->IsContactingServer(); }, 600));
    Frame();
  }
  std::size_t Uploads() { return service.Requests(SocialEndpoints::SAVE).size(); }
  void LoseFocus() {
    sync->ForceSynchronizeData(false);  // what a loss of focus calls
    Frame();
    Settle();
  }
  // A member and not a local of LinkWith, because the event still holds its address after LinkWith
  // has returned.
  socialtest::Counter syncListener;
};

struct QuietCase {
  const char* name;
  std::optional<std::string> online;
};

class CloudSaveQuietTest : public CloudSaveTest, public testing::WithParamInterface<QuietCase> {};

// No record, an empty record and the same 5 coins all count as no conflict, so the next loss of
// focus sends exactly one upload.
TEST_P(CloudSaveQuietTest, NothingOrTheSameOnlineLetsUploadsGo) {
  LinkWith(5, GetParam().online);
  EXPECT_FALSE(sync->IsConflictData());
  EXPECT_FALSE(sync->IsWaitingForSyncData());
  EXPECT_EQ(conflicts.count, 0);
  LoseFocus();
  ASSERT_EQ(Uploads(), 1u);
  const auto body = nlohmann::json::parse(service.Requests(SocialEndpoints::SAVE)[0].body);
  // The order is read from the raw text, because the parsed object keeps its members sorted by
  // name and would put bundleId first.
  EXPECT_EQ(MemberOrder(service.Requests(SocialEndpoints::SAVE)[0].body),
            (std::vector<std::string>{"bvUid", "facebookId", "bundleId", "data"}));
  EXPECT_EQ(body["facebookId"], "1");
  // The record travels as a string holding JSON, not as a nested object, so it is compared as
  // text.
  EXPECT_EQ(body["data"], R"({"Currency":5})");
  EXPECT_EQ(MemberOrder(service.Requests(SocialEndpoints::FETCH)[0].body),
            (std::vector<std::string>{"bvUid", "facebookId", "bundleId"}));
}

INSTANTIATE_TEST_SUITE_P(Online, CloudSaveQuietTest,
                         testing::Values(QuietCase{"NothingSaved", std::nullopt}, QuietCase{"EmptyRecord", "{}"},
                                         QuietCase{"SameCoins", R"({"Currency":5})"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With 5 coins here and 40 online, two losses of focus send nothing. Keeping this device uploads
// at once and replaces the 40 with 5, and from then on a loss of focus uploads again, for a total
// of 2.
TEST_F(CloudSaveTest, AConflictHoldsUploadsUntilThePlayerKeepsThisDevice) {
  LinkWith(5, R"({"Currency":40})");
  EXPECT_TRUE(sync->IsConflictData());
  EXPECT_EQ(conflicts.count, 1);
  ASSERT_TRUE(sync->OnlineData());
  EXPECT_EQ(sync->OnlineData()->Currency, 40);
  LoseFocus();
  LoseFocus();
  EXPECT_EQ(Uploads(), 0u);
  sync->OnChooseMyData();
  Settle();
  ASSERT_EQ(Uploads(), 1u);
  EXPECT_EQ(endpoints->Saved("1"), R"({"Currency":5})");
  EXPECT_EQ(save->Currency(), 5);
  LoseFocus();
  EXPECT_EQ(Uploads(), 2u);
}

TEST_F(CloudSaveTest, AConflictResolvedWithTheOnlineCopyTakesItsCoins) {
  LinkWith(5, R"({"Currency":40})");
  sync->OnChooseServerData();
  EXPECT_EQ(save->Currency(), 40);
  EXPECT_FALSE(sync->OnlineData());
  EXPECT_EQ(Uploads(), 0u);  // nothing sent at the choice itself
  // Kept on the device at once.
  Brivolt::SaveGameData reloaded;
  reloaded.LoadLocal();
  EXPECT_EQ(reloaded.Currency(), 40);
  // Makes the device differ from the online 40. Since the online copy was dropped at the first
  // choice, the second call has nothing to apply and the 41 stays.
  save->AddCurrency(1);
  sync->OnChooseServerData();  // a second call changes nothing
  EXPECT_EQ(save->Currency(), 41);
  LoseFocus();
  EXPECT_EQ(endpoints->Saved("1"), R"({"Currency":41})");
}

struct FailedDownload {
  const char* name;
  // A complete answer from the endpoint that is no use, as opposed to fault, which disturbs the
  // exchange itself. Each row sets one of the two.
  std::optional<HttpReply> reply;
  testsupport::RouteBehaviour fault;
};

class CloudSaveRetryTest : public CloudSaveTest, public testing::WithParamInterface<FailedDownload> {};

TEST_P(CloudSaveRetryTest, ADownloadThatFailedIsTriedAgainBeforeTheNextUpload) {
  const FailedDownload& c = GetParam();
  // The same 5 coins as on the device, so that the download finds no conflict once the service
  // works again.
  endpoints->SetSaved("1", R"({"Currency":5})");
  if (c.reply) endpoints->SetReply(SocialEndpoints::FETCH, *c.reply);
  if (c.fault.fault != RouteFault::NONE) service.SetFault("POST", SocialEndpoints::FETCH, c.fault);
  LinkWith(5, std::nullopt);
  EXPECT_TRUE(sync->IsWaitingForSyncData());  // the server copy is unknown: nothing is overwritten
  EXPECT_FALSE(sync->IsContactingServer());
  LoseFocus();
  EXPECT_EQ(Uploads(), 0u);
  // One download belongs to the login and one to the loss of focus. The second failed as well, so
  // the upload was held back.
  EXPECT_EQ(service.Requests(SocialEndpoints::FETCH).size(), 2u);  // looked again

  // The service is back: the next loss of focus downloads, finds no conflict and uploads.
  endpoints->ClearReply(SocialEndpoints::FETCH);
  service.ClearFault("POST", SocialEndpoints::FETCH);
  LoseFocus();
  // One loss of focus leads to two requests here, the download and then the upload that it allows,
  // so the test waits once more.
  Settle();
  EXPECT_FALSE(sync->IsWaitingForSyncData());
  EXPECT_EQ(Uploads(), 1u);
  EXPECT_EQ(endpoints->Saved("1"), R"({"Currency":5})");
}

// The last row answers 200 with valid outer JSON, but its data string "[1,2" is cut short: a good
// status alone doesn't make the server copy known.
INSTANTIATE_TEST_SUITE_P(
    Faults, CloudSaveRetryTest,
    testing::Values(FailedDownload{"DroppedConnection", std::nullopt, {RouteFault::DROP_CONNECTION}},
                    FailedDownload{"StallPastTheTimeOut", std::nullopt,
                                   {RouteFault::STALL, 0, std::chrono::milliseconds(2000)}},
                    FailedDownload{"ServerError", HttpReply{503, ""}, {}},
                    FailedDownload{"NotJson", std::nullopt, {RouteFault::MALFORMED_BODY}},
                    FailedDownload{"DataNotARecord", HttpReply{200, R"({"data":"[1,2"})"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first download is dropped, so the 5 against 40 comes to light only on the retry. The
// conflict must be raised then, once, and the online 40 must survive.
TEST_F(CloudSaveTest, ARetriedDownloadThatFindsAConflictStillAsksThePlayer) {
  service.SetFault("POST", SocialEndpoints::FETCH, {RouteFault::DROP_CONNECTION});
  LinkWith(5, R"({"Currency":40})");
  service.ClearFault("POST", SocialEndpoints::FETCH);
  LoseFocus();
  Settle();
  EXPECT_EQ(conflicts.count, 1);
  EXPECT_EQ(Uploads(), 0u);
  EXPECT_EQ(endpoints->Saved("1"), R"({"Currency":40})");
}

TEST_F(CloudSaveTest, WithoutAValidLoginNothingIsUploaded) {
  LoseFocus();
  EXPECT_EQ(Uploads(), 0u);
  EXPECT_TRUE(service.Requests(SocialEndpoints::FETCH).empty());
}

TEST_F(CloudSaveTest, AnotherStatusLetsUploadsGoAndUploadFailuresAreLogged) {
  // Unlike the 503 among the failed downloads, a 204 ends the waiting, so the upload below goes
  // ahead without a record from the server.
  endpoints->SetReply(SocialEndpoints::FETCH, HttpReply{204, ""});
  LinkWith(5, std::nullopt);
  EXPECT_FALSE(sync->IsWaitingForSyncData());
  service.SetFault("POST", SocialEndpoints::SAVE, {RouteFault::DROP_CONNECTION});
  LoseFocus();
  EXPECT_TRUE(log.Contains("SynchronizingData Error: "));
  // A failed upload must clear the contact mark too; the next loss of focus then sends the record
  // again.
  EXPECT_FALSE(sync->IsContactingServer());
  service.ClearFault("POST", SocialEndpoints::SAVE);
  LoseFocus();
  EXPECT_EQ(endpoints->Saved("1"), R"({"Currency":5})");
}

TEST_F(CloudSaveTest, TheFirstLoginStoresTheUserAndLogoutUploadsOnceMoreThenForgetsIt) {
  // A stored id made of blanks counts as no user, so this login still stores "1".
  Brivolt::OfflineData::SetString("FBUID", "  ");
  LogIn("1");
  sync->OnFacebookLogin();
  EXPECT_EQ(Brivolt::OfflineData::GetString("FBUID"), "1");
  Settle();
  EXPECT_FALSE(service.Requests(testsupport::PublisherService::PLAYER_AUTH).empty());  // the player id asked again
  sync->OnSynchronizationData();
  Settle();
  // Added after the synchronisation has settled, so the 3 coins can reach the server only through
  // the upload at logout.
  save->AddCurrency(3);
  fb->onFacebookLogoutRequest();
  Settle();
  EXPECT_EQ(endpoints->Saved("1"), R"({"Currency":3})");
  EXPECT_EQ(Brivolt::OfflineData::GetString("FBUID"), "");
}

}  // namespace

namespace {

TEST_F(CloudSaveTest, AfterAResolvedConflictAFailedDownloadIsStillTriedAgain) {
  LinkWith(5, R"({"Currency":40})");
  sync->OnChooseMyData();
  Settle();
  ASSERT_EQ(Uploads(), 1u);
  service.SetFault("POST", SocialEndpoints::FETCH, {RouteFault::DROP_CONNECTION});
  sync->OnSynchronizationData();  // a later profile arrival looks again, and fails
  Settle();
  // The failed look sets the waiting mark again, even though the earlier conflict was settled. The
  // retry finds 5 coins on both sides and lets the second upload go.
  EXPECT_TRUE(sync->IsWaitingForSyncData());
  service.ClearFault("POST", SocialEndpoints::FETCH);
  LoseFocus();
  Settle();
  EXPECT_FALSE(sync->IsWaitingForSyncData());
  EXPECT_EQ(Uploads(), 2u);
}

}  // namespace
