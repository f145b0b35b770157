/*
 * Fetches an image over HTTP and decodes it into a texture while the world keeps running. The
 * coroutine finds or adds the HttpSystem, sends the request, waits until the handle reports done,
 * then decodes the body and calls back. Each failure ends it without a callback, and a missing
 * world does so without a log line too.
 */
#include "framework/common/UtilsTexture.h"

#include "framework/common/Logger.h"
#include "platform/engine/world/World.h"
#include "platform/net/HttpSystem.h"
#include "platform/render/ImageFile.h"

namespace Brivolt::Utils {

engine::Coroutine GetTextureFromURL(std::string url, std::function<void(std::shared_ptr<engine::Texture>)> callback) {
  engine::World* world = engine::World::Current();
  if (!world) co_return;
  auto* http = world->GetSystem<engine::net::HttpSystem>();
  if (!http) http = world->AddSystem<engine::net::HttpSystem>();
  engine::net::HttpRequest request;
  request.url = url;
  // The local shared_ptr lives in the coroutine frame, so the raw pointer polled below stays valid
  // for the whole wait.
  std::shared_ptr<engine::net::HttpRequestHandle> handle = http->Client().Send(std::move(request));
  // A plain pointer in the capture: GCC 12 double-destroys non-trivial copies captured in a co_await.
  const engine::net::HttpRequestHandle* pending = handle.get();
  co_await engine::WaitUntil([pending] { return pending->IsDone(); });
  const engine::net::HttpResponse& response = handle->Response();
  if (response.result != engine::net::HttpResult::SUCCESS) {
    Logger::Error("[Load Texture Error]" + response.error);
    co_return;
  }
  std::shared_ptr<engine::Texture> texture =
      engine::LoadTextureFromMemory(reinterpret_cast<const uint8_t*>(response.body.data()), response.body.size());
  if (!texture) {
    Logger::Error("[Load Texture Error]not an image: " + url);
    co_return;
  }
  if (callback) callback(texture);
}

}  // namespace Brivolt::Utils
