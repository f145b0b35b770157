/*
 * Checks how the list of promotions is fetched, filtered, stored and shown. A check posts the
 * device data, parses the reply, drops installed and repeated games, saves the reply under
 * "promo_save_v2" and downloads artwork into files named by position; UpdateButton then shows the
 * next promotion that has artwork, or the packaged default with index -1. Tests script the service
 * before calling Check, since the check reads replies and faults as they stand at that moment.
 */
#include "CrossPromoFixture.h"
#include "framework/common/OfflineData.h"
#include "services/tracking/TrackingManager.h"

namespace crosspromotest {
namespace {

using testsupport::PromoEndpoints;
using testsupport::PublisherService;
using testsupport::RouteBehaviour;
using testsupport::RouteFault;

TEST_F(CrossPromoTest, CheckSendsTheDeviceAndDropsInstalledAndRepeatedGames) {
  // Installed games are scripted through the device platform, so the filter can be tested without
  // real apps.
  Brivolt::SDK::DevicePlatform::Knobs().installedApps = {"com.brivolt.installed"};
  endpoints->SetPromotions(
      {PromoEndpoints::Promotion("com.brivolt.a", "A"), PromoEndpoints::Promotion("com.brivolt.installed", "Installed"),
       PromoEndpoints::Promotion("com.brivolt.a", "A again"), PromoEndpoints::Promotion("com.brivolt.c", "C")});
  Check();
  EXPECT_EQ(BundleIds(), (std::vector<std::string>{"com.brivolt.a", "com.brivolt.c"}));
  // Of two entries with the same bundle id the first one wins, so the name is "A" and not "A
  // again".
  EXPECT_EQ(promo->GetGameName(0), "A");

  const auto requests = service.Requests(PromoEndpoints::PROMO_FETCH);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].Header("Brivolt-Token"), "promo-token");
  // Compared as text, so the order of the keys counts as well as their values.
  EXPECT_EQ(requests[0].body, R"({"bvUid":"bv-7","platform":"Android","bundleId":"com.brivolt.loolevels"})");
  // The accepted reply is stored, ready for a later check that cannot reach the service.
  EXPECT_FALSE(Brivolt::OfflineData::GetString("promo_save_v2").empty());
}

TEST_F(CrossPromoTest, AListOfInstalledGamesOnlyLeavesTheDefault) {
  LoadDefault();
  Brivolt::SDK::DevicePlatform::Knobs().installedApps = {"com.brivolt.a"};
  // The entry has valid artwork, so being installed is the only reason left for dropping it.
  endpoints->SetPromotions(
      {PromoEndpoints::Promotion("com.brivolt.a", "A", endpoints->AddArtwork("a", Png(256, 256)))});
  Check();
  EXPECT_FALSE(promo->HasCrossPromo());
  // Passing false keeps native ads out of the choice, leaving just the promotions and the default.
  promo->UpdateButton(button, false);
  EXPECT_EQ(button->index, -1);
}

TEST_F(CrossPromoTest, RefreshesRotateThroughPromotionsWithArtwork) {
  const std::string art = Png(256, 256);
  std::vector<nlohmann::json> list;
  for (const char* id : {"one", "two", "three"}) {
    // The id goes into the bundle id, name, artwork route and campaign, so each later expectation
    // can be traced to one entry.
    auto entry = PromoEndpoints::Promotion(std::string("com.brivolt.") + id, id, endpoints->AddArtwork(id, art),
                                           std::string("cmp-") + id, "128x128");
    entry["impressionLink"] = endpoints->PingUrl(std::string("seen-") + id);
    list.push_back(entry);
  }
  endpoints->SetPromotions(list);
  Check();
  ASSERT_EQ(promo->cpData.size(), 3u);

  std::vector<std::string> shown;
  // Four refreshes over three promotions go one past the end, which must lead back to the first.
  for (int refresh = 0; refresh < 4; ++refresh) {
    promo->UpdateButton(button);
    shown.push_back(button->GameName->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"one", "two", "three", "one"}));
  EXPECT_EQ(events, (std::vector<Event>{{"impression_cross_promo", "cmp-one"},
                                        {"impression_cross_promo", "cmp-two"},
                                        {"impression_cross_promo", "cmp-three"},
                                        {"impression_cross_promo", "cmp-one"}}));
  Frame();  // the pings are not awaited by the game; the test lets them land
  // "one" was shown on the first and the fourth refresh, so its link is pinged twice; each showing
  // counts, not each promotion.
  EXPECT_EQ(service.Requests(PromoEndpoints::PingPath("seen-one")).size(), 2u);
  EXPECT_EQ(service.Requests(PromoEndpoints::PingPath("seen-two")).size(), 1u);
  EXPECT_EQ(service.Requests(PromoEndpoints::PingPath("seen-two"))[0].method, "GET");
}

TEST_F(CrossPromoTest, UnboundEventsTravelOnTheCrossPromotionTrackingChannel) {
  endpoints->SetPromotions(
      {PromoEndpoints::Promotion("com.brivolt.a", "A", endpoints->AddArtwork("a", Png(256, 256)), "cmp-a")});
  Check();
  // With no handler bound, events go to the tracking manager instead of the fixture's list.
  promo->SendCrossPromoEvent = nullptr;
  promo->UpdateButton(button);
  button->OnButtonPressed();
  auto* tracking = Brivolt::TrackingManager::Instance();
  // The impression and the click were sent before this point, so the test also needs events from
  // before initialisation to be kept and delivered afterwards.
  tracking->Initialize(Brivolt::GameInfo::Current());
  tracking->SetBVUID("bv-7");
  ASSERT_TRUE(FrameUntil([&] { return !service.Batches(PublisherService::TRACKING_XPROMO).empty(); }));
  const auto batch = service.Batches(PublisherService::TRACKING_XPROMO)[0];
  // Both events arrive in one batch, in the order they happened.
  ASSERT_EQ(batch["subMessages"].size(), 2u);
  EXPECT_EQ(batch["subMessages"][0]["eventName"], "impression_cross_promo");
  EXPECT_EQ(batch["subMessages"][0]["value"], "cmp-a");
  EXPECT_EQ(batch["subMessages"][1]["eventName"], "clicked_cross_promo");
  // Promotion events must not show up on the general event channel.
  EXPECT_TRUE(service.Batches(PublisherService::TRACKING_EVENT).empty());
}

TEST_F(CrossPromoTest, EmptyListShowsThePackagedDefaultWithoutEvents) {
  LoadDefault();
  ASSERT_TRUE(promo->HasDefaultCrossPromo());
  // An empty list is a valid reply. It leaves no promotion to show, so the default takes the
  // button.
  endpoints->SetPromotions({});
  Check();
  promo->UpdateButton(button);
  EXPECT_EQ(button->index, -1);
  EXPECT_TRUE(button->hasContent);
  EXPECT_EQ(button->GameName->text, "Tub Tumble");
  EXPECT_EQ(button->image->texture(), promo->defaultData.texture);
  // The default sheet has 4 x 2 cells.
  EXPECT_EQ(button->crossPromoCol, 4);
  EXPECT_EQ(button->crossPromoRow, 2);

  button->OnButtonPressed();
  // The default carries no campaign, so its link has no referrer part.
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.brivolt.tubtumble"}));
  EXPECT_TRUE(events.empty());
}

TEST_F(CrossPromoTest, NothingToShowHidesTheButton) {
  // No default has been loaded at this point, so the button has nothing to fall back on.
  Check();
  promo->UpdateButton(button);
  EXPECT_FALSE(button->hasContent);
  EXPECT_FALSE(button->gameObject->activeSelf());

  LoadDefault();
  // Content is available now, so only the switch can be what hides the button.
  showCrossPromote = false;
  promo->UpdateButton(button);
  EXPECT_FALSE(button->gameObject->activeSelf());
}

TEST_F(CrossPromoTest, ReplyThatIsNotABareArrayForgetsTheListAndTheStoredReply) {
  const std::string stored = nlohmann::json::array({PromoEndpoints::Promotion("com.brivolt.saved", "Saved")}).dump();
  // In turn: an object around the array, JSON cut off in the middle, an array followed by more
  // text, and an array holding a string where an object is expected.
  for (const std::string& reply : {std::string(R"({"array":[]})"), std::string(R"([{"name":"cut)"),
                                   std::string(R"([], "array": [])"), std::string(R"(["com.brivolt.a"])")}) {
    SCOPED_TRACE(reply);
    LoadDefault();
    // Stored again on each pass, because the pass before must have removed it.
    Brivolt::OfflineData::SetString("promo_save_v2", stored);
    // The status is 200, so this counts as an answer from the service. Unlike a failed request, it
    // must not bring back the stored reply.
    endpoints->SetPromoReply({200, reply});
    log.Clear();
    Check();
    EXPECT_FALSE(Brivolt::OfflineData::ContainsKey("promo_save_v2"));
    EXPECT_FALSE(promo->cpResponses.has_value());
    EXPECT_FALSE(promo->HasCrossPromo());
    EXPECT_TRUE(log.Contains(engine::LogLevel::IMPORTANT, "[CROSSPROMOTE]"));
    promo->UpdateButton(button);
    EXPECT_EQ(button->index, -1);
  }
}

TEST_F(CrossPromoTest, ServiceFailureFallsBackToTheStoredReply) {
  Brivolt::OfflineData::SetString(
      "promo_save_v2", nlohmann::json::array({PromoEndpoints::Promotion("com.brivolt.saved", "Saved")}).dump());
  // The 503 makes the request itself fail, and the stored list then takes the place of the reply.
  service.SetFault("POST", PromoEndpoints::PROMO_FETCH, RouteBehaviour{RouteFault::NONE, 503});
  Check();
  EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "[CrossPromo]"));
  EXPECT_EQ(BundleIds(), (std::vector<std::string>{"com.brivolt.saved"}));
}

TEST_F(CrossPromoTest, FailedArtworkDownloadLeavesNoFileAndIsSkipped) {
  struct Case {
    const char* name;
    RouteBehaviour fault;
    int64_t sizeLimit;
  };
  const std::string art = Png(256, 256);
  const Case cases[] = {
      {"dropped", RouteBehaviour{RouteFault::DROP_CONNECTION}, 0},
      {"missing", RouteBehaviour{RouteFault::NONE, 404}, 0},
      {"oversized", RouteBehaviour{}, static_cast<int64_t>(art.size() / 2)},
  };
  LoadDefault();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string link = endpoints->AddArtwork(c.name, art);
    service.SetFault("GET", PromoEndpoints::ArtworkPath(c.name), c.fault);
    // Zero stands for leaving the setting alone; only the last case lowers it, so no other case
    // runs under the small limit.
    if (c.sizeLimit) Settings().Set("crossPromoMaxArtworkBytes", static_cast<double>(c.sizeLimit));
    // An artwork left by an earlier check must not survive a failed download either.
    std::filesystem::create_directories(ArtDir());
    // "data.bin" is the file name of position 0, the one this promotion would use. Stale content
    // left there would otherwise pass for its artwork.
    std::ofstream(ArtDir() / "data.bin") << "old artwork";
    endpoints->SetPromotions({PromoEndpoints::Promotion("com.brivolt.broken", "Broken", link)});
    log.Clear();
    Check();
    EXPECT_EQ(FilesUnder(ArtDir()), std::vector<std::string>{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "[CrossPromo]"));
    // The promotion stays in the list without a texture; it is passed over when a button is
    // filled, and no impression is sent for it.
    ASSERT_EQ(promo->cpData.size(), 1u);
    EXPECT_FALSE(promo->HasTexture(0));
    promo->UpdateButton(button);
    EXPECT_EQ(button->index, -1);  // skipped: the default shows
    EXPECT_TRUE(events.empty());
  }
}

TEST_F(CrossPromoTest, ArtworkIsKeptByPositionAndReusedWhenTheLinkIsEmpty) {
  const std::string link = endpoints->AddArtwork("b", Png(512, 256));
  endpoints->SetPromotions({PromoEndpoints::Promotion("com.brivolt.a", "A", endpoints->AddArtwork("a", Png(256, 256))),
                            PromoEndpoints::Promotion("com.brivolt.b", "B", link, "", "256")});
  Check();
  // Position 0 has no number in its file name and position 1 gets "data1.bin"; nothing from the
  // reply goes into the names.
  EXPECT_EQ(FilesUnder(ArtDir()), (std::vector<std::string>{"data.bin", "data1.bin"}));
  // A resolution given as the single number 256 means square cells, so 512 x 256 splits into two
  // columns and one row.
  EXPECT_EQ(promo->GetGridSize(1), (engine::Vector2{2, 1}));

  // The next list names no links: the files of the last download serve.
  endpoints->SetPromotions(
      {PromoEndpoints::Promotion("com.brivolt.a", "A"), PromoEndpoints::Promotion("com.brivolt.b", "B")});
  Check();
  EXPECT_TRUE(promo->HasTexture(0));
  EXPECT_TRUE(promo->HasTexture(1));
  // Still one request after two checks, which shows that the second texture came from the kept
  // file.
  EXPECT_EQ(service.Requests(PromoEndpoints::ArtworkPath("b")).size(), 1u);
}

TEST_F(CrossPromoTest, NamesFromTheNetworkNeverReachAPath) {
  const std::string art = Png(256, 256);
  // The parent-directory steps sit in the bundle id, name, campaign and resolution, while the
  // artwork link itself works. A file is therefore really written, and its location can be
  // checked.
  auto hostile = PromoEndpoints::Promotion("../../../escaped", "../../escaped.bin", endpoints->AddArtwork("x", art),
                                           "../cmp", "../128");
  hostile["appId"] = "/tmp/escaped";
  auto local = PromoEndpoints::Promotion("com.brivolt.local", "Local", "file://" + (dir / "secret.png").string());
  local["impressionLink"] = "file://" + (dir / "secret.png").string();
  // The target is a valid image that exists, so a missing texture at index 1 can only mean that
  // the link was refused.
  std::ofstream(dir / "secret.png", std::ios::binary) << art;
  endpoints->SetPromotions({hostile, local});
  Check();
  // Only the first entry leaves a file, under its position name.
  EXPECT_EQ(FilesUnder(ArtDir()), std::vector<std::string>{"data.bin"});
  EXPECT_TRUE(promo->HasTexture(0));
  EXPECT_FALSE(promo->HasTexture(1));  // only http and https are fetched
  EXPECT_TRUE(std::filesystem::exists(dir / "secret.png"));
  // These are places where a file would turn up if one of the names were used as a path, relative
  // to the data directory or absolute.
  EXPECT_FALSE(std::filesystem::exists(dir / "escaped"));
  EXPECT_FALSE(std::filesystem::exists(dir / "escaped.bin"));
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escaped"));
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escaped.bin"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/escaped"));

  // The impression link of the second entry also uses the file scheme; it is refused with an error
  // in the log.
  promo->SendImpressionEvent(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "impression link is not http or https"));
}

}  // namespace
}  // namespace crosspromotest
