#pragma once
// Downloads an image and decodes it into a texture, through the world's HTTP client.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/sequence/Coroutine.h"

namespace engine {
class Texture;
}

namespace Brivolt::Utils {

// A timed task: on an HTTP or network error (or a body that is not an image) it logs
// "[Load Texture Error]" and the error text and does not call back; otherwise it passes the
// decoded texture. The request goes through the current world's HttpSystem (added if missing).
engine::Coroutine GetTextureFromURL(std::string url, std::function<void(std::shared_ptr<engine::Texture>)> callback);

}  // namespace Brivolt::Utils
