// "save.bin", the cached configuration: an object file holding the configuration record, used as
// the start-up uses it.
#include <span>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzInput.h"
#include "platform/store/ObjectFile.h"
#include "services/config/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto object = engine::store::DecodeObject(std::span<const std::uint8_t>(data, size));
  if (!object) return 0;
  // The start-up logs the configuration it got as JSON.
  if (const auto config = Brivolt::GameConfig::FromJson(*object)) (void)ToJson(*config).dump();
  return 0;
}
