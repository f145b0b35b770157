/*
 * Checks that pictures survive the way through files and memory, and that generated textures have
 * the right shape. One test writes a small PNG and loads it again, another encodes a JPEG in
 * memory and decodes it, and a third expects an empty result for bad input. The factory test needs
 * no files and looks at single pixels of each shape.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/render/ImageFile.h"
#include "platform/render/TextureFactory.h"

namespace engine {
namespace {

TEST(ImageFileTest, PngRoundTripKeepsPixelsAndOrientation) {
  // Odd sizes and two different opposite corners make a flipped or swapped axis show up.
  auto t = Texture::Create(3, 2, Color32{0, 0, 0, 255});
  t->SetPixel(0, 0, {255, 0, 0, 255});  // bottom-left
  t->SetPixel(2, 1, {0, 0, 255, 128});  // top-right
  // A folder of this process's own, so test runs side by side never share the file.
  const auto dir = std::filesystem::path(::testing::TempDir()) / ("imagefile_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "roundtrip.png").string();
  ASSERT_TRUE(WritePng(path, t->Width(), t->Height(), t->Pixels()));
  // No temporary file may be left beside the finished picture.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  TexturePtr back = LoadTextureFile(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 3);
  EXPECT_EQ(back->Height(), 2);
  EXPECT_EQ(back->GetPixel(0, 0).r, 255);
  EXPECT_EQ(back->GetPixel(2, 1).b, 255);
  EXPECT_EQ(back->GetPixel(2, 1).a, 128);
  // The texture is named after the file, without folder or extension.
  EXPECT_EQ(back->name, "roundtrip");
}

TEST(ImageFileTest, JpegDecodes) {
  std::vector<uint8_t> rgb(16 * 16 * 3, 200);
  std::vector<uint8_t> jpg;
  stbi_write_jpg_to_func(
      [](void* ctx, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(ctx);
        // The encoder may call this many times with pieces of the output, so each piece is
        // appended.
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &jpg, 16, 16, 3, rgb.data(), 90);
  TexturePtr t = LoadTextureFromMemory(jpg.data(), jpg.size());
  ASSERT_TRUE(t);
  // JPEG is lossy, hence the tolerance.
  EXPECT_NEAR(t->GetPixel(8, 8).g, 200, 3);
  // The source has three channels, so the loader has to supply full alpha.
  EXPECT_EQ(t->GetPixel(8, 8).a, 255);
}

TEST(ImageFileTest, MissingOrBrokenFilesGiveNoTexture) {
  EXPECT_FALSE(LoadTextureFile("/nonexistent/picture.png"));
  const uint8_t junk[] = {1, 2, 3, 4, 5};
  EXPECT_FALSE(LoadTextureFromMemory(junk, sizeof(junk)));
}

TEST(TextureFactoryTest, RoundedShapesAreTransparentOutsideAndSolidInside) {
  auto r = TextureFactory::RoundedRect(100, 60, 28, Color::white());
  EXPECT_EQ(r->GetPixel(0, 0).a, 0);  // the corner is cut
  EXPECT_EQ(r->GetPixel(50, 30).a, 255);
  EXPECT_EQ(r->GetPixel(50, 0).a, 255);  // straight edges reach the border
  auto ring = TextureFactory::Ring(64, 4, Color::white());
  EXPECT_EQ(ring->GetPixel(32, 32).a, 0);  // hollow
  // Row 1 lies inside the 4 pixel band at the ring's edge.
  EXPECT_EQ(ring->GetPixel(32, 1).a, 255);
  auto g = TextureFactory::Gradient(4, 100, Color::black(), Color::white());
  // Row 0 is the bottom, so the first colour is at the bottom and the second at the top.
  EXPECT_LT(g->GetPixel(0, 0).r, 5);
  EXPECT_GT(g->GetPixel(0, 99).r, 250);
}

}  // namespace
}  // namespace engine
