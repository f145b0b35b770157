// "save.bin", the cached configuration: an object file holding the configuration record.
#include <span>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzInput.h"
#include "platform/store/ObjectFile.h"
#include "services/config/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto object = engine::store::DecodeObject(std::span<const std::uint8_t>(data, size));
  if (object) (void)Brivolt::GameConfig::FromJson(*object);
  return 0;
}
