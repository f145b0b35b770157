// loolevels-savecheck DATA_DIR [LEVELS_OUT]: reads "game.bin", "prefs.json", "save.bin" and
// "tracking.bin" of a data directory as the game would, without changing anything, and prints one
// line per file: "NAME missing", "NAME ok WHAT" or "NAME bad WHY". With LEVELS_OUT the completed
// levels of "game.bin" are written there, one hex digest a line, sorted. Exit 1 when a file is bad.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/progression/ProgressFile.h"
#include "platform/engine/log/Log.h"
#include "platform/store/Files.h"
#include "platform/store/ObjectFile.h"
#include "services/config/GameConfig.h"

namespace fs = std::filesystem;
using engine::store::FileState;

namespace {

// Checks the four data files in a fixed order and turns each into a Verdict, whose text becomes
// the end of the printed line. A missing file is reported but does not count as bad; a file that
// cannot be read is bad with the reader's own error, and the others go to the checker for their
// name. The hashes decoded from the progress file are kept in main's set until the loop ends, then
// written as hex if an output path was given.
struct Verdict {
  bool ok = false;
  std::string what;
};

// Decoded hashes land in the caller's set, so the count reported here is the size of what main
// later lists.
Verdict Progress(const std::vector<std::uint8_t>& bytes, std::set<Brivolt::LevelHash>& levels) {
  std::string error;
  if (!Brivolt::ProgressFile::Decode(bytes, levels, error)) return {false, error};
  return {true, std::to_string(levels.size()) + " levels"};
}

Verdict Preferences(const std::vector<std::uint8_t>& bytes) {
  // With exceptions turned off, malformed text yields a discarded value, which the next line
  // tests.
  const nlohmann::json root = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) return {false, "not a JSON object"};
  // The key is tested first because indexing a const JSON object with an absent key is undefined.
  if (!root.contains("entries") || !root["entries"].is_object()) return {false, "no entries"};
  return {true, std::to_string(root["entries"].size()) + " entries"};
}

Verdict ConfigCache(const std::vector<std::uint8_t>& bytes) {
  const auto object = engine::store::DecodeObject(bytes);
  if (!object) return {false, "not an object file"};
  const auto config = Brivolt::GameConfig::FromJson(*object);
  if (!config) return {false, "not a configuration"};
  return {true, "configuration " + config->cfgId};
}

// Only the outer list is checked; the events inside are counted, not examined.
Verdict TrackingQueue(const std::vector<std::uint8_t>& bytes) {
  const auto object = engine::store::DecodeObject(bytes);
  if (!object) return {false, "not an object file"};
  if (!object->is_array()) return {false, "not a list of events"};
  return {true, std::to_string(object->size()) + " events"};
}

std::string Hex(const Brivolt::LevelHash& h) {
  std::string out;
  // Two digits and the terminating null. The padding turns byte 10 into "0a", so text order
  // matches byte order.
  char buf[3];
  for (std::uint8_t b : h.ToDigest()) {
    std::snprintf(buf, sizeof buf, "%02x", b);
    out += buf;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: loolevels-savecheck DATA_DIR [LEVELS_OUT]\n");
    return 2;
  }
  engine::Log::SetStderrEnabled(false);
  const fs::path dir = argv[1];
  std::set<Brivolt::LevelHash> levels;
  bool allOk = true;
  for (const char* name : {"game.bin", "prefs.json", "save.bin", "tracking.bin"}) {
    const engine::store::FileRead read = engine::store::ReadFile(dir / name);
    if (read.state == FileState::MISSING) {
      std::printf("%s missing\n", name);
      continue;
    }
    Verdict v;
    if (!read.Ok()) v = {false, read.error};
    else if (std::string(name) == "game.bin") v = Progress(read.bytes, levels);
    else if (std::string(name) == "prefs.json") v = Preferences(read.bytes);
    else if (std::string(name) == "save.bin") v = ConfigCache(read.bytes);
    else v = TrackingQueue(read.bytes);
    std::printf("%s %s %s\n", name, v.ok ? "ok" : "bad", v.what.c_str());
    // One bad file settles the exit code, yet the remaining files are still checked.
    allOk &= v.ok;
  }
  if (argc == 3) {
    std::set<std::string> lines;
    for (const auto& h : levels) lines.insert(Hex(h));
    std::ofstream out(argv[2], std::ios::trunc);
    for (const auto& l : lines) out << l << '\n';
  }
  return allOk ? 0 : 1;
}
