// The player-id service's reply; a reply without a ':' is refused with the documented exception.
#include <stdexcept>

#include "fuzz/FuzzInput.h"
#include "services/device/DeviceInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    (void)Brivolt::DeviceInfo::ParseBVUIDReply(FuzzText(data, size));
  } catch (const std::runtime_error&) {
  }
  return 0;
}
