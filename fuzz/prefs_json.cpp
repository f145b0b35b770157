// "prefs.json", the preference store, read from a real file as the game reads it; a store that
// loads must save and load again to the same values.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzInput.h"
#include "platform/store/Preferences.h"

namespace {

const std::filesystem::path& Scratch() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "loolevels-fuzz-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Scratch() / "prefs.json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::store::PreferenceStore store(file);
  if (!std::filesystem::exists(file)) return 0;  // refused and set aside
  store.SetInt("fuzz.touch", 1);
  if (!store.Save()) std::abort();
  engine::store::PreferenceStore again(file);
  if (again.GetInt("fuzz.touch") != 1) std::abort();
  return 0;
}
