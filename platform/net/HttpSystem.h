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

  HttpClient& Client() { return client; }

 private:
  HttpClient client;
};

}  // namespace engine::net
