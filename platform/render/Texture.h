// A CPU-side RGBA8 picture that the renderer uploads on first use and again after each Apply.
// Row 0 is the bottom row, so texture coordinate (0,0) is the bottom-left pixel.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math/Color.h"

namespace engine {

enum class FilterMode { POINT, BILINEAR };
enum class WrapMode { CLAMP, REPEAT };

class Texture {
 public:
  Texture(int width, int height, Color32 fill = {0, 0, 0, 0});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> Create(int width, int height, Color32 fill = {0, 0, 0, 0});
  // Top-down RGBA rows (as decoders and font rasterisers give them) flipped into our order.
  static std::shared_ptr<Texture> FromTopDownRgba(int width, int height, const uint8_t* rows, int strideBytes);

  int Width() const { return width; }
  int Height() const { return height; }
  uint8_t* Pixels() { return pixels.data(); }
  const uint8_t* Pixels() const { return pixels.data(); }
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  void Fill(Color32 c);
  // Marks the pixels changed: the next draw uploads them again.
  void Apply() { ++version; }
  uint64_t Version() const { return version; }

  FilterMode filter = FilterMode::BILINEAR;
  WrapMode wrap = WrapMode::CLAMP;
  std::string name;

  // GPU side, owned by the renderer (0 until first upload).
  unsigned gpuHandle = 0;
  uint64_t gpuVersion = 0;
  uint64_t gpuGeneration = 0;
  FilterMode gpuFilter = FilterMode::BILINEAR;
  WrapMode gpuWrap = WrapMode::CLAMP;

 private:
  int width;
  int height;
  uint64_t version = 1;
  std::vector<uint8_t> pixels;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
