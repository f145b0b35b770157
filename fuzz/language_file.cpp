// The language files (KEY|text lines).
#include <map>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "presentation/localization/LanguageFile.h"

// The results are discarded: an input fails only by crashing, hanging or tripping a sanitizer
// inside the parser.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::map<std::string, std::string> table;
  std::vector<LanguageFileProblem> problems;
  ParseLanguageFile(FuzzText(data, size), table, problems);
  return 0;
}
