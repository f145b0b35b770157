/*
 * Converts a set of level digests to bytes and back through two helpers: one appends little-endian
 * numbers, the other reads them from a position that moves forward.
 */
#include "app/progression/ProgressFile.h"

namespace Brivolt::ProgressFile {
namespace {

void PutLE(std::vector<uint8_t>& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

bool GetLE(const std::vector<uint8_t>& in, size_t& pos, int bytes, uint64_t& v) {
  // A read never moves pos past the end, so this subtraction cannot wrap. On failure pos and v
  // keep their values.
  if (in.size() - pos < static_cast<size_t>(bytes)) return false;
  v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(in[pos + i]) << (8 * i);
  pos += bytes;
  return true;
}

}  // namespace

std::vector<uint8_t> Encode(const std::set<LevelHash>& hashes) {
  std::vector<uint8_t> out;
  out.reserve(4 + 16 * hashes.size());
  PutLE(out, DATA_VERSION, 2);
  PutLE(out, static_cast<uint16_t>(hashes.size()), 2);
  for (const LevelHash& h : hashes) {
    PutLE(out, h.low, 8);
    PutLE(out, h.high, 8);
  }
  return out;
}

bool Decode(const std::vector<uint8_t>& bytes, std::set<LevelHash>& hashes, std::string& error) {
  size_t pos = 0;
  uint64_t version = 0, count = 0;
  if (!GetLE(bytes, pos, 2, version)) {
    error = "Unable to read beyond the end of the stream (version).";
    return false;
  }
  // Returns before the count is read, so the two bytes 00 00 are a complete file.
  if (version == 0) return true;
  if (!GetLE(bytes, pos, 2, count)) {
    error = "Unable to read beyond the end of the stream (count).";
    return false;
  }
  for (uint64_t i = 0; i < count; ++i) {
    LevelHash h;
    // Both halves must be read before the insert. With count 2 and 30 bytes, record 0 is kept and
    // record 1 fails on its high half, which has only 2 bytes left.
    if (!GetLE(bytes, pos, 8, h.low) || !GetLE(bytes, pos, 8, h.high)) {
      error = "Unable to read beyond the end of the stream (record " + std::to_string(i) + " of " +
              std::to_string(count) + ").";
      return false;
    }
    hashes.insert(h);
  }
  return true;
}

}  // namespace Brivolt::ProgressFile
