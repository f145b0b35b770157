// The contour tool's input: a cut job.
#include <string>

#include "framework/contour/ContourJob.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string output, error;
  (void)contour::RunCutJob(FuzzText(data, size), output, error);
  return 0;
}
