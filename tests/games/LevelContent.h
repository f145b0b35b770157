#pragma once
// One level's tunables replaced for as long as it lives: the asset directory points at a fresh
// folder holding only levels/<scene>.json with the given text (levels read nothing else).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/store/Paths.h"

namespace games_test {

class LevelContent {
 public:
  LevelContent(const std::string& scene, const std::string& json) {
    root = std::filesystem::temp_directory_path() / ("loolevels-content-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "levels");
    std::ofstream(root / "levels" / (scene + ".json")) << json;
    engine::store::SetAssetDirectory(root);
  }
  ~LevelContent() {
    engine::store::SetAssetDirectory(LOOLEVELS_CONTENT_DIR);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  LevelContent(const LevelContent&) = delete;
  LevelContent& operator=(const LevelContent&) = delete;

 private:
  std::filesystem::path root;
};

}  // namespace games_test
