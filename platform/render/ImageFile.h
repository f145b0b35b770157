// PNG/JPEG decoding into textures and PNG encoding of frames (stb).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace engine {

// Null (with a log line) when the file is missing or not an image.
TexturePtr LoadTextureFile(const std::string& path);
TexturePtr LoadTextureFromMemory(const uint8_t* data, size_t size);
// Writes bottom-up RGBA rows as a PNG through a temporary file renamed over the target.
bool WritePng(const std::string& path, int width, int height, const uint8_t* bottomUpRgba);

}  // namespace engine
