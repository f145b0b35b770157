#pragma once
// Where promotion artwork lives on the device and how a sprite sheet is measured.
//
// Artwork files sit in "CrossPromoData" inside the data directory and are named only from their
// position in the list ("data.bin" for 0, "data<i>.bin" after), never from anything the service
// sends, so no name from the network ever reaches a path.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math/Vector2.h"
#include "services/crosspromo/CrossPromoResponse.h"

namespace engine {
class Texture;
}

namespace Brivolt {

// One promotion in memory: its record, the decoded artwork and the sprite-sheet grid.
struct CrossPromoData {
  std::optional<CrossPromoResponse> response;
  std::shared_ptr<engine::Texture> texture;
  int32_t cellSize = 256;
  engine::Vector2 textureSize;
  engine::Vector2 gridSize;  // columns, rows (width / cellSize, height / cellSize)

  // From the texture and the response's resolution; nothing without either.
  void ComputeGrid();
};

namespace PromoArtwork {

inline constexpr std::string_view PROMO_DIR = "CrossPromoData";
inline constexpr std::string_view PROMO_DATA_NAME = "data";
inline constexpr std::string_view PROMO_DATA_EXT = ".bin";
// Settings member: the largest artwork download accepted, in bytes.
inline constexpr std::string_view MAX_BYTES_SETTING = "crossPromoMaxArtworkBytes";
inline constexpr int64_t DEFAULT_MAX_BYTES = 8 * 1024 * 1024;

// "data.bin" for position 0, "data<position>.bin" otherwise.
std::string FileName(int position);
// The folder in the data directory, created when missing (a failure is logged; the path is
// still returned so writes fail and are handled where they happen).
std::filesystem::path Folder();
// Folder()/FileName(position); none for a negative position.
std::optional<std::filesystem::path> FilePath(int position);

// Only http and https links are ever requested.
bool IsWebLink(std::string_view url);
// The integer before the first "x" of a resolution text; none when it is not a positive integer.
std::optional<int32_t> ParseCellSize(std::string_view resolution);
int64_t MaxDownloadBytes();

// Reads and decodes the artwork file of a position into data.texture and computes its grid;
// a missing file leaves the texture as it is, a broken one is logged.
void LoadArtwork(int position, CrossPromoData& data);

}  // namespace PromoArtwork
}  // namespace Brivolt
