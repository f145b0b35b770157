// fuzz_make_seeds CONTENT_DIR OUT_DIR: writes seed files for the stored formats with the game's own
// writers, from the packaged configuration: OUT_DIR/game_bin, save_bin, tracking_bin, prefs_json.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/progression/ProgressFile.h"
#include "platform/store/AtomicWrite.h"
#include "platform/store/ObjectFile.h"
#include "platform/store/Preferences.h"
#include "services/config/GameConfig.h"
#include "services/tracking/TrackingEvent.h"

namespace fs = std::filesystem;

namespace {

// The parent folder is made first, so callers can name a new subfolder freely. A failed write is
// reported by the return value.
bool Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  return engine::store::WriteFileAtomic(path, bytes);
}

}  // namespace

// Returns 2 for wrong arguments, 1 for an unusable configuration or any failed write, and 0
// otherwise. The configuration is checked before anything is written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_make_seeds CONTENT_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path content = argv[1], out = argv[2];
  std::ifstream in(content / "Config" / "data.json", std::ios::binary);
  // A file that did not open gives an empty text here, not an error; the check after parsing has
  // to deal with it.
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto config = Brivolt::GameConfig::FromJsonText(text);
  if (!config || !config->levelsData) {
    std::fprintf(stderr, "fuzz_make_seeds: %s/Config/data.json has no level list\n", content.c_str());
    return 1;
  }
  // Gathers the result of every write: one failure does not stop the others but still makes the
  // exit code 1.
  bool ok = true;

  // Progress after none, one, a few and all levels.
  const auto& levels = *config->levelsData;
  std::set<Brivolt::LevelHash> done;
  // i is the number of levels put into the set so far, because the insert comes after the write.
  // The loop goes one step past the last index to write the full set, and the guard on the insert
  // keeps that step from reading beyond the list. With 3 levels the files are progress-0,
  // progress-1 and progress-3.
  for (size_t i = 0; i <= levels.size(); ++i) {
    if (i == 0 || i == 1 || i == 5 || i == levels.size())
      ok &= Write(out / "game_bin" / ("progress-" + std::to_string(i) + ".bin"), Brivolt::ProgressFile::Encode(done));
    if (i < levels.size()) done.insert(Brivolt::LevelHash::FromName(levels[i]));
  }

  ok &= Write(out / "save_bin" / "packaged.bin", engine::store::EncodeObject(nlohmann::json(ToJson(*config))));
  ok &= Write(out / "save_bin" / "defaults.bin", engine::store::EncodeObject(nlohmann::json(ToJson(Brivolt::GameConfig{}))));

  // The queue lives outside the loop and keeps growing, so queue-1, queue-2 and queue-3 hold one,
  // two and three events.
  nlohmann::json queue = nlohmann::json::array();
  for (int i = 0; i < 3; ++i) {
    Brivolt::TrackingEvent event;
    event.eventName = i == 0 ? "open" : "completed_level_" + std::to_string(i);
    // Only the third event carries a value, so the seeds cover both empty and filled ones.
    event.value = i == 2 ? "42" : "";
    event.timeInMs = 1798000000000 + i;
    event.id = "session-1";
    event.cfgId = config->cfgId;
    event.appVersion = "0.1.0-1";
    queue.push_back(nlohmann::json(ToJson(event)));
    ok &= Write(out / "tracking_bin" / ("queue-" + std::to_string(i + 1) + ".bin"), engine::store::EncodeObject(queue));
  }

  // The store writes its own file without going through Write, so the folder is made here.
  fs::create_directories(out / "prefs_json");
  {
    engine::store::PreferenceStore prefs(out / "prefs_json" / "prefs.json");
    prefs.SetString("LANGUAGE", "EN");
    prefs.SetInt("LEVEL_INDEX", 7);
    prefs.SetFloat("MUSIC_VOLUME", 0.75f);
    prefs.SetString("SAVE_GAME_DATA", "{\"Currency\":120}");
    ok &= prefs.Save();
  }
  return ok ? 0 : 1;
}
