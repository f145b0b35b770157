// The configuration locator's reply (and the version check's, the same form): {"message": ...}.
#include "fuzz/FuzzInput.h"
#include "services/common/ResponseData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)Brivolt::ResponseData::FromJsonText(FuzzText(data, size));
  return 0;
}
