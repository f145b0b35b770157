// "tracking.bin", the queue of unsent events: an object file holding an array of event records,
// each written out again as a batch body is.
#include <span>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzInput.h"
#include "platform/store/ObjectFile.h"
#include "services/common/ServiceJson.h"
#include "services/tracking/TrackingEvent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto object = engine::store::DecodeObject(std::span<const std::uint8_t>(data, size));
  if (!object || !object->is_array()) return 0;
  for (const auto& element : *object)
    if (auto event = Brivolt::TrackingEvent::FromJson(element)) (void)Brivolt::Json::Dump(ToJson(*event));
  return 0;
}
