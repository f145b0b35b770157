// The configuration document (a download, and the packaged data.json): parsed, then written back
// and read again, which must give the same configuration.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "fuzz/FuzzInput.h"
#include "services/config/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto config = Brivolt::GameConfig::FromJsonText(FuzzText(data, size));
  if (!config) return 0;
  const auto again = Brivolt::GameConfig::FromJson(nlohmann::json::parse(ToJson(*config).dump()));
  if (!again || !(*again == *config)) std::abort();
  return 0;
}
