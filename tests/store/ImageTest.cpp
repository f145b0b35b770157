/*
 * Encodes small pictures in memory with stb and checks that the decoder gives back four bytes per
 * pixel, rows from the top. PNG data is decoded straight from memory, JPEG data goes through a
 * file, and broken input must give no image.
 */
#include "TempDir.h"
#include "platform/engine/log/Log.h"
#include "platform/store/AtomicWrite.h"
#include "platform/store/Image.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <vector>

using namespace engine::store;

namespace {

// The encoder may hand over its output in several pieces, so each call adds to the end of the
// vector passed as context.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// 3×2 pixels: red, green, blue / white, half-transparent black, clear.
const std::uint8_t RGBA[] = {
    255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 128, 0, 0, 0, 0,
};

}  // namespace

TEST(Image, DecodesPngIntoRgbaRowsTopDown) {
  std::vector<std::uint8_t> png;
  ASSERT_NE(stbi_write_png_to_func(Append, &png, 3, 2, 4, RGBA, 3 * 4), 0);
  const std::optional<Image> image = DecodeImage(png);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  // PNG is lossless, so the bytes must match exactly, even those of the clear pixel.
  EXPECT_EQ(image->pixels, std::vector<std::uint8_t>(std::begin(RGBA), std::end(RGBA)));
  // Pixel takes x, then y: (1, 1) starts at byte (1 * 3 + 1) * 4 = 16, and its fourth byte is the
  // alpha 128.
  EXPECT_EQ(image->Pixel(1, 1)[3], 128);
}

TEST(Image, DecodesJpegAndExpandsToOpaqueRgba) {
  std::vector<std::uint8_t> rgb(16 * 16 * 3);
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = 200;
    rgb[i + 1] = 100;
    rgb[i + 2] = 50;
  }
  std::vector<std::uint8_t> jpeg;
  ASSERT_NE(stbi_write_jpg_to_func(Append, &jpeg, 16, 16, 3, rgb.data(), 95), 0);
  storetest::TempDir dir;
  ASSERT_TRUE(WriteFileAtomic(dir / "photo.jpg", jpeg));
  const std::optional<Image> image = LoadImageFile(dir / "photo.jpg");
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->pixels.size(), 16u * 16u * 4u);
  const std::uint8_t* p = image->Pixel(7, 9);
  // JPEG is lossy, so colours may drift by up to 4; alpha is not stored in the file and must come
  // out as exactly 255.
  EXPECT_NEAR(p[0], 200, 4);
  EXPECT_NEAR(p[1], 100, 4);
  EXPECT_NEAR(p[2], 50, 4);
  EXPECT_EQ(p[3], 255);
}

TEST(Image, GarbageIsAFailedDecode) {
  engine::CaptureLogSink log;
  const std::vector<std::uint8_t> cases[] = {
      {},
      {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13},
      {'<', 'h', 't', 'm', 'l', '>'},
  };
  for (const auto& bytes : cases) {
    EXPECT_FALSE(DecodeImage(bytes).has_value());
  }
  // One line per failed decode: three inputs, three lines.
  EXPECT_EQ(log.Lines().size(), std::size(cases));
}
