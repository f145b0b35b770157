// The visibility tool's input: a floor plan with viewers.
#include <string>

#include "fuzz/FuzzInput.h"
#include "tools/loolevels-visibility/VisibilityJob.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string output, error;
  (void)RunVisibilityJob(FuzzText(data, size), output, error);
  return 0;
}
