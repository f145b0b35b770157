#include "platform/engine/testing/TestWorld.h"
#include "platform/net/HttpSystem.h"
#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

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
