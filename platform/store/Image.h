#pragma once
// PNG and JPEG decoding into plain RGBA8 pixels (rows top to bottom, 4 bytes a pixel).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace engine::store {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes: R, G, B, A

  const std::uint8_t* Pixel(int x, int y) const {
    return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
  }
};

// An empty optional (logged with the decoder's reason) when the bytes are not a readable image.
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes);
std::optional<Image> LoadImageFile(const std::filesystem::path& path);

}  // namespace engine::store
