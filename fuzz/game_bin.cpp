// "game.bin", the progress file: whatever decodes must encode back to a file that decodes the same.
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/progression/ProgressFile.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  std::set<Brivolt::LevelHash> hashes;
  std::string error;
  if (!Brivolt::ProgressFile::Decode(bytes, hashes, error)) return 0;
  std::set<Brivolt::LevelHash> again;
  if (!Brivolt::ProgressFile::Decode(Brivolt::ProgressFile::Encode(hashes), again, error) || again != hashes)
    std::abort();
  return 0;
}
