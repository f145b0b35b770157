// Writes the packaged configuration's object file from its readable source:
//   loolevels-config content/Config/data.json content/Config/data.bin
// The build runs it whenever data.json changes, so the two never disagree.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/store/Files.h"
#include "platform/store/ObjectFile.h"
#include "services/config/GameConfig.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: loolevels-config SOURCE.json OUTPUT.bin\n");
    return 2;
  }
  const auto text = engine::store::ReadFileText(argv[1]);
  if (!text) {
    std::fprintf(stderr, "loolevels-config: cannot read %s\n", argv[1]);
    return 1;
  }
  const auto config = Brivolt::GameConfig::FromJsonText(*text);
  if (!config) {
    std::fprintf(stderr, "loolevels-config: %s is not a configuration document\n", argv[1]);
    return 1;
  }
  if (!config->levelsData || config->levelsData->empty()) {
    std::fprintf(stderr, "loolevels-config: %s lists no level in levelsData\n", argv[1]);
    return 1;
  }
  if (!engine::store::SaveObject(argv[2], nlohmann::json(Brivolt::ToJson(*config)))) {
    std::fprintf(stderr, "loolevels-config: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
