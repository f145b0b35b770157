// The cross-promotion service's reply, an array of promotions; refused with the documented exception.
#include "fuzz/FuzzInput.h"
#include "services/crosspromo/CrossPromoResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    (void)Brivolt::ParsePromoArray(FuzzText(data, size));
  } catch (const Brivolt::PromoParseError&) {
  }
  return 0;
}
