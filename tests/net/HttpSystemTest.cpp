#include "platform/engine/testing/TestWorld.h"
#include "platform/net/HttpSystem.h"
#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace engine::net;

TEST(HttpSystem, WorldFramesPollTheClient) {
  testsupport::LocalHttpServer server;
  server.Route("GET", "/player/data/fetch", [](const testsupport::RecordedRequest&) {
    return testsupport::HttpReply{200, "{\"data\":\"\"}"};
  });
  ASSERT_TRUE(server.Start());

  engine::TestWorld tw;
  HttpClient& client = tw.world().AddSystem<HttpSystem>()->Client();
  int frameDone = -1;
  int frame = 0;
  const auto handle = client.Send({.url = server.BaseUrl() + "/player/data/fetch", .timeoutSeconds = 10},
                                  [&](const HttpResponse&) { frameDone = frame; });
  EXPECT_FALSE(handle->IsDone());
  // The reply arrives on real time; each frame lets the network catch up first.
  for (frame = 1; frame <= 500 && !handle->IsDone(); ++frame) {
    client.Wait(20);
    tw.Step();
  }
  ASSERT_TRUE(handle->IsDone());
  EXPECT_EQ(handle->Response().body, "{\"data\":\"\"}");
  EXPECT_EQ(frameDone, frame - 1);
}

namespace {

double RealSeconds() { return engine::SystemClock().MonotonicSeconds(); }

struct PacedWorld {
  static constexpr double FRAME = 1.0 / 60.0;
  PacedWorld() : tw(Config()) {
    tw.world().SetRealTimePacing(true);
    client = &tw.world().AddSystem<HttpSystem>()->Client();
  }
  static engine::TestWorld::Config Config() {
    engine::TestWorld::Config c;
    c.frameSeconds = FRAME;
    return c;
  }
  double Virtual() { return tw.world().clock().MonotonicSeconds(); }
  engine::TestWorld tw;
  HttpClient* client = nullptr;
};

}  // namespace

TEST(HttpSystem, APacedClockNeverRunsAheadOfTheNetworkItWaitsOn) {
  testsupport::LocalHttpServer server;
  server.Route("GET", "/slow", [](const testsupport::RecordedRequest&) { return testsupport::HttpReply{200, "{}"}; });
  server.Route("GET", "/quick", [](const testsupport::RecordedRequest&) { return testsupport::HttpReply{200, "{}"}; });
  server.SetBehaviour("GET", "/slow", {testsupport::RouteFault::STALL, 0, std::chrono::milliseconds(400)});
  server.SetBehaviour("GET", "/quick", {testsupport::RouteFault::STALL, 0, std::chrono::milliseconds(50)});
  ASSERT_TRUE(server.Start());
  PacedWorld w;
  const double virtualStart = w.Virtual();
  const int framesStart = w.tw.world().time().frameCount;

  // Nothing outstanding: the frames run free, far ahead of real time.
  const double realIdle = RealSeconds();
  w.tw.Step(600);
  EXPECT_LT(RealSeconds() - realIdle, 5.0);

  // A request the service holds for 0.4 s: game time follows real time until the reply.
  struct Case {
    const char* path;
    int idleFramesBefore;  // free frames since the previous request (0.5 s: one conversation)
  } cases[] = {{"/slow", 0}, {"/quick", 30}};
  double conversationReal = -1.0, conversationVirtual = 0.0;
  for (const Case& c : cases) {
    w.tw.Step(c.idleFramesBefore);
    auto handle = w.client->Send({.url = server.BaseUrl() + c.path, .timeoutSeconds = 10});
    const double sentReal = RealSeconds(), sentVirtual = w.Virtual();
    if (conversationReal < 0) conversationReal = sentReal, conversationVirtual = sentVirtual;
    for (int frame = 0; frame < 3000 && !handle->IsDone(); ++frame) {
      w.tw.Step();
      const double now = RealSeconds();
      ASSERT_LE(w.Virtual() - sentVirtual, now - sentReal + PacedWorld::FRAME) << c.path << " frame " << frame;
      // The free frames between the two requests are paid back while the second one waits.
      ASSERT_LE(w.Virtual() - conversationVirtual, now - conversationReal + PacedWorld::FRAME) << c.path;
    }
    ASSERT_TRUE(handle->IsDone()) << c.path;
    EXPECT_EQ(handle->Result(), HttpResult::SUCCESS);
    if (std::string(c.path) == "/slow") EXPECT_GE(w.Virtual() - sentVirtual, 0.4 - PacedWorld::FRAME);
  }
  // Pacing only delays frames: every one still lasted exactly one frame step.
  const int frames = w.tw.world().time().frameCount - framesStart;
  EXPECT_NEAR(w.Virtual() - virtualStart, frames * PacedWorld::FRAME, 1e-6);
}
