#pragma once
// Byte layout of "game.bin": u16 version, u16 count, then count records of (low, high) as
// little-endian u64 in ascending order. Existing installs rely on it; keep it bit for bit.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/progression/LevelHash.h"

namespace Brivolt::ProgressFile {

inline constexpr uint16_t DATA_VERSION = 1;

std::vector<uint8_t> Encode(const std::set<LevelHash>& hashes);

// Adds the records found in bytes to hashes. Returns false with a message in error when the data
// ends early; the records read before that stay added. Version 0 or count 0 adds nothing.
bool Decode(const std::vector<uint8_t>& bytes, std::set<LevelHash>& hashes, std::string& error);

}  // namespace Brivolt::ProgressFile
