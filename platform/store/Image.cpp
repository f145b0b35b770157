/*
 * Turns encoded image bytes, from memory or a file, into an Image that owns its pixels.
 * LoadImageFile reads under the default size cap and passes the bytes to DecodeImage.
 */
#include "platform/store/Image.h"

#include "platform/engine/log/Log.h"
#include "platform/store/Files.h"

#include <stb_image.h>
#include <climits>
#include <string>

namespace engine::store {

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes) {
  // The decoder takes its length as an int, so a larger size would not survive the cast below.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    Log::Error("DecodeImage: no image data");
    return std::nullopt;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (data == nullptr) {
    const char* reason = stbi_failure_reason();
    Log::Error(std::string("DecodeImage: ") + (reason ? reason : "unknown failure"));
    return std::nullopt;
  }
  Image image;
  image.width = width;
  image.height = height;
  // The cast makes the product a size_t rather than an int; a 2 by 3 image copies 24 bytes.
  image.pixels.assign(data, data + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(data);
  return image;
}

std::optional<Image> LoadImageFile(const std::filesystem::path& path) {
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
  if (!bytes) {
    Log::Error("LoadImageFile: cannot read " + path.string());
    return std::nullopt;
  }
  return DecodeImage(*bytes);
}

}  // namespace engine::store
