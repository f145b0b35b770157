#pragma once
// The preference store: a persistent map from key to a 32-bit int, 32-bit float or string.
//
// One key holds one value of one kind; setting a key replaces whatever it held. A getter whose
// key is missing, or holds another kind, returns the default. The whole map is kept in one JSON
// file, loaded at construction and written atomically by Save (never implicitly: the owner calls
// SaveIfDirty at pause and quit). A corrupt file (or a FIFO, device, directory or oversized file
// in its place) is logged, kept aside as <file>.corrupt, and the store starts empty. A file that
// exists but cannot be read is logged and never written over: the store then lives in memory
// for the run and Save returns false. Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine::store {

class PreferenceStore {
 public:
  explicit PreferenceStore(std::filesystem::path file);

  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file now; false (logged) when the write failed, the old file then stays.
  bool Save();
  bool SaveIfDirty() { return !dirty || Save(); }
  bool IsDirty() const { return dirty; }

  const std::filesystem::path& File() const { return file; }

  // The game's store: "prefs.json" in the data directory, opened on first use. ReopenShared
  // drops it (unsaved changes are lost) so the next Shared() reads the current data directory.
  static PreferenceStore& Shared();
  static void ReopenShared();

 private:
  using Value = std::variant<std::int32_t, float, std::string>;

  void Load();
  const Value* Find(std::string_view key) const;
  void Put(std::string_view key, Value value);

  std::filesystem::path file;
  std::map<std::string, Value, std::less<>> values;
  bool dirty = false;
  bool saveBlocked = false;  // the file exists but could not be read
};

}  // namespace engine::store
