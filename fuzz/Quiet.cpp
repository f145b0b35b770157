// Linked into every harness: the engine log's stderr sink is off while fuzzing.
#include "platform/engine/log/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  return 0;
}
