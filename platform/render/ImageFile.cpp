/*
 * Turns encoded images into textures and bottom-up frames into PNG files with stb. Loading a file
 * reads all its bytes and hands them to the memory loader; writing flips the rows, encodes into
 * memory and only then touches the disk. Failures are logged and come back as null or false.
 */
#include "platform/render/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/log/Log.h"

namespace engine {

TexturePtr LoadTextureFromMemory(const uint8_t* data, size_t size) {
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb expand each image to RGBA, so a row is w * 4 bytes whatever the source
  // held.
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
  if (!pixels) {
    Log::Error(std::string("[Render] image decode failed: ") + stbi_failure_reason());
    return nullptr;
  }
  TexturePtr t = Texture::FromTopDownRgba(w, h, pixels, w * 4);
  // The buffer belongs to stb and is freed once the texture has been made; the failure path above
  // has nothing to free.
  stbi_image_free(pixels);
  return t;
}

TexturePtr LoadTextureFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("[Render] image not found: " + path);
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TexturePtr t = LoadTextureFromMemory(bytes.data(), bytes.size());
  if (t) t->name = std::filesystem::path(path).stem().string();
  return t;
}

namespace {
// stb may deliver the PNG in several pieces, so each is added to the end.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}
}  // namespace

bool WritePng(const std::string& path, int width, int height, const uint8_t* bottomUpRgba) {
  std::vector<uint8_t> topDown(static_cast<size_t>(width) * height * 4);
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // With height 3, output row 0 comes from source row 2 and row 2 from source row 0.
    std::copy_n(bottomUpRgba + static_cast<size_t>(height - 1 - y) * row, row, topDown.data() + y * row);
  }
  std::vector<uint8_t> png;
  if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 4, topDown.data(), static_cast<int>(row))) {
    Log::Error("[Render] PNG encode failed: " + path);
    return false;
  }
  std::error_code ec;
  std::filesystem::path target(path);
  // An error here is not tested: if the directory is missing, opening the file below fails and
  // reports it.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Flushing first brings buffered write errors into the stream state before it is tested. The
    // enclosing block then closes the file ahead of the rename.
    out.flush();
    if (!out) {
      Log::Error("[Render] cannot write " + tmp);
      return false;
    }
  }
  std::filesystem::rename(tmp, target, ec);
  if (ec) {
    Log::Error("[Render] cannot rename " + tmp + ": " + ec.message());
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace engine
