/*
 * Drives the tracking manager through queueing, batching, failure and restart, and reads the
 * outcome from its queues, its queue file and the requests the local service recorded. Events wait
 * in a queue until a trigger, such as a fifth event, a ten-second count-down, a player id or a
 * return from the background, sends up to five of them as one batch. Count-downs and gaps run on
 * the stepped clock through FrameSeconds(), while Frame() first lets the request in flight finish.
 * Pausing or destroying the manager writes unsent events to the file, and the next manager created
 * reads them back.
 */
#include <fstream>

#include "ServiceFixture.h"
#include "framework/common/OfflineData.h"
#include "framework/common/Utils.h"
#include "framework/common/UtilsObjectFile.h"
#include "platform/engine/time/Time.h"
#include "services/common/GameInfo.h"
#include "services/tracking/TrackingManager.h"

namespace servicetest {
namespace {

using Brivolt::TrackingManager;
using testsupport::PublisherService;
using testsupport::RouteBehaviour;
using testsupport::RouteFault;

class TrackingTest : public ServiceTest {
 protected:
  // The token is set before GameInfo::Current() is read, since the manager is initialised from
  // that snapshot. No player id is given here: nothing is sent until a test calls SetBVUID(), so
  // each test picks the moment sending starts.
  void SetUp() override {
    ServiceTest::SetUp();
    Settings().Set("brivoltToken", "event-token");
    Device().Init(nullptr);
    tracker = TrackingManager::Instance();
    tracker->Initialize(Brivolt::GameInfo::Current());
  }

  // Names run from first upwards: Send(2, "e", 6) records e6 and e7.
  void Send(int count, const std::string& prefix = "e", int first = 1) {
    for (int i = first; i < first + count; ++i) tracker->SendEvent(prefix + std::to_string(i));
  }
  // Event names of each batch received, in arrival order.
  std::vector<std::vector<std::string>> BatchNames(std::string_view path = PublisherService::TRACKING_EVENT) const {
    // Batches that the service answered with an error status are in the list as well, so a failed
    // send and its repeat both count.
    std::vector<std::vector<std::string>> names;
    for (const auto& batch : service.Batches(path)) {
      names.emplace_back();
      for (const auto& event : batch["subMessages"]) names.back().push_back(event["eventName"]);
    }
    return names;
  }
  std::vector<std::string> QueueNames() {
    std::vector<std::string> names;
    for (const auto& event : tracker->Queue()) names.push_back(event.eventName);
    return names;
  }
  // A restart: the manager goes away (as at quit) and the next use creates a new one.
  void Restart() {
    // Frame() lets the destruction take effect before Instance() is asked again; otherwise the old
    // manager could be handed back. It also finishes any request in flight, so a quit in the
    // middle of a send needs DestroyImmediate() instead.
    engine::Object::Destroy(tracker->gameObject);
    Frame();
    tracker = TrackingManager::Instance();
    tracker->Initialize(Brivolt::GameInfo::Current());
  }

  // Event names in the queue file, in the order written.
  static std::vector<std::string> FileNames() {
    std::vector<std::string> names;
    // With no file to load the list is empty, so a comparison with expected names fails cleanly
    // instead of dereferencing nothing.
    if (auto list = Brivolt::Utils::LoadFileObject(TrackingManager::TRACKING_SAVE))
      for (const auto& event : *list) names.push_back(event["eventName"]);
    return names;
  }
  // Eight events with the player known: e1..e5 leave at once as one batch, e6..e8 stay queued.
  void SendEightWithTheFirstBatchStalled(std::chrono::milliseconds stall) {
    // The fault has to be in place before Send(), because the fifth event starts the request.
    service.SetFault("POST", PublisherService::TRACKING_EVENT, {RouteFault::STALL, 0, stall});
    tracker->SetBVUID("bv-1");
    Send(8);
    // Frame() would wait for the stalled reply and so end the very state this sets up; the world
    // is stepped directly.
    world.Step();  // the request is on the wire, unanswered
    ASSERT_TRUE(tracker->IsSendingEvent());
    ASSERT_EQ(QueueNames(), (std::vector<std::string>{"e6", "e7", "e8"}));
  }

  TrackingManager* tracker = nullptr;
};

const std::vector<std::string> EIGHT = {"e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8"};

TEST_F(TrackingTest, FourEventsWaitForTheCountDownAndAFifthSendsAtOnce) {
  tracker->SetBVUID("bv-1");
  // Four events are one short of a full batch, so just the count-down can send them. It lasts ten
  // seconds: nothing has arrived after 9.9, and the batch is there after 10.1.
  Send(4);
  FrameSeconds(9.9);
  EXPECT_TRUE(service.Requests(PublisherService::TRACKING_EVENT).empty());
  FrameSeconds(0.2);
  EXPECT_EQ(BatchNames(), (std::vector<std::vector<std::string>>{{"e1", "e2", "e3", "e4"}}));

  service.ClearRequests();
  // A new count-down starts with these four and is half run when the fifth event fills the batch.
  Send(4, "f");
  FrameSeconds(5.0);
  EXPECT_TRUE(service.Requests(PublisherService::TRACKING_EVENT).empty());
  Send(1, "f", 5);
  Frame();
  EXPECT_EQ(BatchNames(), (std::vector<std::vector<std::string>>{{"f1", "f2", "f3", "f4", "f5"}}));
  // The forced send cancelled the count-down: nothing more arrives later.
  FrameSeconds(10.0);
  EXPECT_EQ(service.Requests(PublisherService::TRACKING_EVENT).size(), 1u);
}

TEST_F(TrackingTest, BatchesHoldAtMostFiveAndGoOneSecondApart) {
  // Twelve events make batches of 5, 5 and 2. They pile up because no player id is known yet;
  // SetBVUID() then starts the first batch, the second is absent at 0.9 s and present at 1.1 s,
  // and the third has come by 2.1 s.
  Send(12);
  tracker->SetBVUID("bv-1");
  Frame();
  EXPECT_EQ(service.Requests(PublisherService::TRACKING_EVENT).size(), 1u);
  FrameSeconds(0.9);
  EXPECT_EQ(service.Requests(PublisherService::TRACKING_EVENT).size(), 1u);
  FrameSeconds(0.2);
  EXPECT_EQ(service.Requests(PublisherService::TRACKING_EVENT).size(), 2u);
  FrameSeconds(1.0);
  EXPECT_EQ(BatchNames(), (std::vector<std::vector<std::string>>{
                              {"e1", "e2", "e3", "e4", "e5"}, {"e6", "e7", "e8", "e9", "e10"}, {"e11", "e12"}}));
  EXPECT_TRUE(tracker->Queue().empty());
  // The manager may still count as sending for a while after its last batch, so frames are stepped
  // until the flag clears.
  FrameUntil([&] { return !tracker->IsSendingEvent(); });
  EXPECT_FALSE(tracker->IsSendingEvent());
}

TEST_F(TrackingTest, BatchBodyAndEventsFollowTheServiceRecords) {
  Brivolt::OfflineData::SetString("CFGID", "cfg-stored");
  Restart();  // a new manager reads the stored configuration id
  tracker->SetBVUID("bv-1");
  Device().bvUID = "bv-1";
  // Read right before the event with no frame in between. The virtual clock stands still
  // meanwhile, which is why timeInMs can be compared for equality.
  const int64_t now = engine::Time::UtcNowMilliseconds();
  tracker->SendEvent("with_value", std::string("2.5"));
  // Together with the event above this makes five, so the batch leaves without the count-down.
  Send(4);
  Frame();
  const auto requests = service.Requests(PublisherService::TRACKING_EVENT);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Header("Brivolt-Token"), "event-token");
  // MemberOrder() parses into ordered_json, which keeps the written order; the plain json type
  // would sort the names and hide a change.
  EXPECT_EQ(MemberOrder(requests[0].body),
            (std::vector<std::string>{"bundleId", "country", "device", "platform", "bvUid", "osVersion", "bvSdkVersion",
                                      "subMessages"}));
  const auto body = nlohmann::ordered_json::parse(requests[0].body);
  EXPECT_EQ(body["bvSdkVersion"], "0.1.4");
  EXPECT_EQ(body["bvUid"], "bv-1");
  EXPECT_EQ(body["country"], "VN");
  EXPECT_EQ(body["platform"], "Android");
  const auto& first = body["subMessages"][0];
  EXPECT_EQ(MemberOrder(first.dump()),
            (std::vector<std::string>{"eventName", "value", "timeInMs", "id", "cfgId", "appVersion"}));
  EXPECT_EQ(first["value"], "2.5");
  EXPECT_EQ(body["subMessages"][1]["value"], "");  // absent value written as ""
  EXPECT_EQ(first["timeInMs"], now);               // the stepped clock's time at recording
  // Restart() has stepped the clock by now, so a recorded time that was merely the clock's start
  // value would be noticed.
  EXPECT_GT(now, engine::VirtualClock::DEFAULT_START_UTC_MS);
  EXPECT_EQ(first["id"], tracker->SessionId());
  // 36 characters is the length of a UUID in text form, 32 digits and 4 hyphens.
  EXPECT_EQ(first["id"].get<std::string>().size(), 36u);
  EXPECT_EQ(first["cfgId"], "cfg-stored");
  EXPECT_EQ(first["appVersion"], "0.1.0-1");
}

TEST_F(TrackingTest, AFailedBatchReturnsBehindEventsRecordedMeanwhile) {
  service.SetFault("POST", PublisherService::TRACKING_EVENT, {RouteFault::NONE, 500});
  Send(5);
  tracker->SetBVUID("bv-1");  // the batch e1..e5 is on its way
  Send(2, "e", 6);
  Frame();
  // The failed batch is appended whole behind e6 and e7, keeping its own order. Events are
  // therefore not lost, but they can reach the service out of the order they were recorded in.
  EXPECT_EQ(QueueNames(), (std::vector<std::string>{"e6", "e7", "e1", "e2", "e3", "e4", "e5"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "[Brivolt]500 - Send event Error: "));
  service.ClearFault("POST", PublisherService::TRACKING_EVENT);
  // Long enough for two more batches at one-second gaps: seven events go as 5 and 2. With the
  // failed one, which the service also recorded as names[0], that makes three.
  FrameSeconds(2.1);
  const auto names = BatchNames();
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[1], (std::vector<std::string>{"e6", "e7", "e1", "e2", "e3"}));
  EXPECT_EQ(names[2], (std::vector<std::string>{"e4", "e5"}));
}

TEST_F(TrackingTest, OtherStatusesDropTheBatch) {
  // 204 is a success status but not 200. Such a batch is neither put back, as after the 500 above,
  // nor sent a second time.
  service.SetFault("POST", PublisherService::TRACKING_EVENT, {RouteFault::NONE, 204});
  tracker->SetBVUID("bv-1");
  Send(5);
  Frame();
  EXPECT_TRUE(tracker->Queue().empty());
  EXPECT_EQ(service.Requests(PublisherService::TRACKING_EVENT).size(), 1u);
}

TEST_F(TrackingTest, OfflineEventsStayQueuedAndKeepTheNewestThreeThousand) {
  tracker->SetBVUID("bv-1");
  Brivolt::SDK::DevicePlatform::SetNetworkReachable(false);
  // One event more than the queue holds. The oldest, e1, is dropped, which leaves e2 to e3001,
  // 3000 in all.
  Send(3001);
  // Longer than the ten-second count-down, so a send is really tried offline and has to be turned
  // down.
  FrameSeconds(11.0);
  EXPECT_EQ(tracker->Queue().size(), TrackingManager::MAX_QUEUE);
  EXPECT_EQ(tracker->Queue().front().eventName, "e2");
  EXPECT_EQ(tracker->Queue().back().eventName, "e3001");
  EXPECT_TRUE(service.Requests().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "[Brivolt]Cannot send event when you're offline"));
  // Back online, the next trigger sends.
  Brivolt::SDK::DevicePlatform::SetNetworkReachable(true);
  // The id is the same as before; giving it again is what triggers the send.
  tracker->SetBVUID("bv-1");
  Frame();
  EXPECT_EQ(service.Requests(PublisherService::TRACKING_EVENT).size(), 1u);
}

TEST_F(TrackingTest, NothingIsSentWithoutAPlayerId) {
  Send(23);
  tracker->SetBVUID("");
  // Time for two count-downs. An empty id counts as none, and the events are neither sent nor
  // dropped.
  FrameSeconds(25.0);
  EXPECT_TRUE(service.Requests().empty());
  EXPECT_EQ(tracker->Queue().size(), 23u);
  tracker->SetBVUID("bv-1");
  Frame();
  EXPECT_EQ(service.Requests(PublisherService::TRACKING_EVENT).size(), 1u);
}

TEST_F(TrackingTest, TheSessionSurvivesSixtySecondsInTheBackgroundButNotSixtyOne) {
  struct Case {
    double background;
    bool sameSession;
  } cases[] = {{60.0, true}, {61.0, false}};
  for (const auto& c : cases) {
    const std::string before = tracker->SessionId();
    world.world().SendApplicationPause(true);
    // The clock is moved without stepping frames, as the game does not run while it is in the
    // background. Exactly 60 seconds still belongs to the old session.
    world.clock().Advance(c.background);
    world.world().SendApplicationPause(false);
    EXPECT_EQ(tracker->SessionId() == before, c.sameSession) << c.background;
  }
}

TEST_F(TrackingTest, TheQueueSurvivesARestartThroughTheQueueFile) {
  Send(3);
  world.world().SendApplicationPause(true);
  EXPECT_TRUE(Brivolt::Utils::IsSaveFileExist(TrackingManager::TRACKING_SAVE));
  Restart();
  EXPECT_EQ(QueueNames(), (std::vector<std::string>{"e1", "e2", "e3"}));
  // Knowing the player is enough to send the three restored events; they need neither a fifth
  // event nor the count-down.
  tracker->SetBVUID("bv-1");
  Frame();
  EXPECT_EQ(BatchNames(), (std::vector<std::vector<std::string>>{{"e1", "e2", "e3"}}));
  // An empty queue leaves no file behind at the next trip to the background.
  world.world().SendApplicationPause(true);
  EXPECT_FALSE(Brivolt::Utils::IsSaveFileExist(TrackingManager::TRACKING_SAVE));
}

TEST_F(TrackingTest, QuittingWithABatchOnItsWayKeepsItForTheNextStart) {
  SendEightWithTheFirstBatchStalled(std::chrono::milliseconds(2000));
  world.world().DestroyImmediate(tracker->gameObject);  // quit before the service answers
  // The batch in flight is saved ahead of the queued events, so the file has all eight in their
  // recorded order.
  EXPECT_EQ(FileNames(), EIGHT);
  tracker = TrackingManager::Instance();
  // The queue is back without a call to Initialize(): the manager reads the file when it is
  // created.
  EXPECT_EQ(QueueNames(), EIGHT);
}

TEST_F(TrackingTest, ABatchAcknowledgedAfterAPauseIsNotSavedAgain) {
  SendEightWithTheFirstBatchStalled(std::chrono::milliseconds(200));
  world.world().SendApplicationPause(true);  // to the background mid-send: all eight are kept
  EXPECT_EQ(FileNames(), EIGHT);
  Frame();  // the service answers 200
  // The acknowledgement rewrites the file while the game is still in the background. If e1 to e5
  // stayed in it, a game killed now would send them a second time at its next start.
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"e6", "e7", "e8"}));
  world.world().SendApplicationPause(false);
  Restart();
  EXPECT_EQ(QueueNames(), (std::vector<std::string>{"e6", "e7", "e8"}));
}

TEST_F(TrackingTest, ADamagedQueueFileIsLoggedAndStartsEmpty) {
  Restart();
  // The new manager must report a file it cannot read and carry on with an empty queue.
  std::ofstream(dir / "tracking.bin", std::ios::binary) << "not an object file";
  Restart();
  EXPECT_TRUE(tracker->Queue().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "tracking.bin"));
}

TEST_F(TrackingTest, EventsAreMirroredToFacebookOnceItIsUp) {
  // Recorded before FBAppActive(), so it is not mirrored, nor made up for later: the five calls
  // below are init, activate and the three events that follow.
  tracker->SendEvent("before_init", std::string("3"));
  bool opened = false;
  tracker->FBAppActive([&] { opened = true; });
  // The callback has run before FBAppActive() returns; no frame is stepped in between.
  EXPECT_TRUE(opened);
  tracker->SendEvent("loading_end", std::string("2.75"));
  tracker->SendEvent("level_attempts_3", std::string("CleanToilet_1"));
  tracker->SendEvent("open");
  const auto& calls = Brivolt::SDK::FacebookAppEvents::Calls();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].kind, "init");
  EXPECT_EQ(calls[1].kind, "activate");
  EXPECT_EQ(calls[2].eventName, "loading_end");
  EXPECT_EQ(calls[2].valueToSum, 2.75);
  EXPECT_EQ(calls[3].eventName, "level_attempts_3");
  // "CleanToilet_1" is no number, so the event is passed on without a sum, just like "open", which
  // has no value. "2.75" does parse and becomes the sum.
  EXPECT_FALSE(calls[3].valueToSum);
  EXPECT_FALSE(calls[4].valueToSum);
}

TEST_F(TrackingTest, CrossPromotionEventsUseTheirOwnChannelAndAreNotPersisted) {
  tracker->SetBVUID("bv-1");
  tracker->SendCrossPromoEvent(Brivolt::EventsDef::IMPRESSION_CROSS_PROMO, std::string("camp-1"));
  tracker->SendEvent("main_1");
  // The promotion event waits in a queue of its own, so it does not count towards a batch of the
  // main channel.
  EXPECT_EQ(tracker->XPromoQueue().size(), 1u);
  world.world().SendApplicationPause(true);
  world.world().SendApplicationPause(false);  // returning forces both channels
  Frame();
  // Each path is checked for its own event alone. A mix-up of the two channels would show as a
  // wrong value or an extra name.
  const auto xpromo = service.Batches(PublisherService::TRACKING_XPROMO);
  ASSERT_EQ(xpromo.size(), 1u);
  EXPECT_EQ(xpromo[0]["subMessages"][0]["value"], "camp-1");
  EXPECT_EQ(BatchNames(), (std::vector<std::vector<std::string>>{{"main_1"}}));
  EXPECT_TRUE(tracker->XPromoQueue().empty());
}

}  // namespace
}  // namespace servicetest
