#pragma once
// Plugs an HttpClient into the frame loop: it is polled at the start of every frame, so a
// sequence or behaviour waiting on a request sees it done in that same frame.
//
//   auto& http = world.AddSystem<engine::net::HttpSystem>()->Client();
//   auto handle = http.Send({.url = ...});
#include "platform/engine/world/System.h"
#include "platform/net/HttpClient.h"

namespace engine::net {

class HttpSystem final : public System {
 public:
  // Before the other systems of the frame start, so they see this frame's completions.
  int Order() const override { return -1000; }
  void OnFrameStart(World& /*world*/) override { client.Poll(); }
  // A request sent during the frame counts as waited on from the frame's end at the latest.
  void OnFrameEnd(World& /*world*/) override { OutsideWaitSince(); }

  // Requests in flight hold a paced virtual clock to real time.
  double OutsideWaitSince() override;
  // Waits for network activity, then polls, so a request that has finished no longer counts.
  void WaitForOutside(double maxSeconds) override;

  HttpClient& Client() { return client; }

 private:
  HttpClient client;
  double busySince = -1.0;
};

}  // namespace engine::net
