/*
 * Maps a promotion's list position to a file on the device, loads that file as a texture and works
 * out how many sprite cells it holds. LoadArtwork ties the steps together: FilePath finds the
 * file, the platform decodes it, and ComputeGrid measures it using the record already in the
 * CrossPromoData. The link check and size limit serve code that downloads artwork.
 */
#include "services/crosspromo/PromoArtwork.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

#include "framework/common/Logger.h"
#include "framework/common/Utils.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Texture.h"
#include "platform/store/Paths.h"
#include "services/common/Settings.h"

namespace Brivolt {

namespace {
constexpr std::string_view TAG = "[CrossPromo]";
constexpr std::string_view LOAD_TAG = "[CROSSPROMOTE]";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
}  // namespace

// The response must be set before this runs. A 1024 by 512 texture with resolution "128x128" gives
// cellSize 128 and a grid of 8 columns by 4 rows. Text that does not parse leaves cellSize as it
// was, 256 by default.
void CrossPromoData::ComputeGrid() {
  if (!texture || !response) return;
  const float w = static_cast<float>(texture->Width());
  const float h = static_cast<float>(texture->Height());
  textureSize = {w, h};
  if (!response->resolution.empty()) {
    if (auto cell = PromoArtwork::ParseCellSize(response->resolution)) cellSize = *cell;
  }
  // A cell size of zero would make an endless grid; such a sheet shows whole instead.
  gridSize = cellSize > 0 ? engine::Vector2{w / cellSize, h / cellSize} : engine::Vector2{};
}

namespace PromoArtwork {

std::string FileName(int position) {
  std::string name(PROMO_DATA_NAME);
  if (position != 0) name += std::to_string(position);
  name += PROMO_DATA_EXT;
  return name;
}

std::filesystem::path Folder() {
  const auto folder = engine::store::DataPath(PROMO_DIR);
  // Without a data directory the folder becomes a path relative to the working directory.
  const std::filesystem::path path = folder ? *folder : std::filesystem::path(PROMO_DIR);
  std::error_code ec;
  if (!std::filesystem::is_directory(path, ec)) {
    std::filesystem::create_directories(path, ec);
    if (ec) Logger::Error("cannot create " + path.string() + ": " + ec.message(), TAG);
  }
  return path;
}

std::optional<std::filesystem::path> FilePath(int position) {
  if (position < 0) return std::nullopt;
  return Folder() / FileName(position);
}

bool IsWebLink(std::string_view url) {
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

std::optional<int32_t> ParseCellSize(std::string_view resolution) {
  // "256x128" is cut to "256". Without an "x", find gives npos, which min turns into the full
  // length, so "128" parses too.
  const std::string_view width = Trim(resolution.substr(0, std::min(resolution.find('x'), resolution.size())));
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(width.data(), width.data() + width.size(), value);
  // The number must fill the whole piece: "12a" is refused, as is a value too large for int32_t.
  if (ec != std::errc() || end != width.data() + width.size() || width.empty() || value <= 0) return std::nullopt;
  return value;
}

int64_t MaxDownloadBytes() {
  const int64_t limit = Settings::Current().GetInt(MAX_BYTES_SETTING, DEFAULT_MAX_BYTES);
  // A zero or negative setting falls back to the default instead of blocking downloads or lifting
  // the limit.
  return limit > 0 ? limit : DEFAULT_MAX_BYTES;
}

void LoadArtwork(int position, CrossPromoData& data) {
  try {
    const auto path = FilePath(position);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return;
    const std::vector<uint8_t> bytes = Utils::LoadDataFile(path->string());
    // Decoded into a local first, so a broken file leaves the earlier texture and grid in place.
    auto texture = engine::LoadTextureFromMemory(bytes.data(), bytes.size());
    if (!texture) throw std::runtime_error("artwork " + FileName(position) + " is not a readable image");
    data.texture = std::move(texture);
    data.ComputeGrid();
  } catch (const std::exception& e) {
    Logger::Important(e.what(), LOAD_TAG);
  }
}

}  // namespace PromoArtwork
}  // namespace Brivolt
