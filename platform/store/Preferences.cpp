/*
 * Keeps preferences in a map in memory and stores them as one JSON file. The constructor calls
 * Load, which takes over a file's entries only when they all pass its checks; getters and setters
 * then work on the map through Find and Put, and Save writes it back whole. `dirty` marks changes
 * since the last load or successful save, and `saveBlocked` keeps Save away from a file that could
 * not be read. Shared() hands out one store, bound to the data directory in force when it was
 * opened.
 */
#include "platform/store/Preferences.h"

#include "platform/engine/log/Log.h"
#include "platform/store/AtomicWrite.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

namespace engine::store {

using nlohmann::json;

namespace {

constexpr int FORMAT_VERSION = 1;
// Far above a real store (a few hundred bytes), far below what would exhaust memory.
constexpr std::uint64_t MAX_FILE_BYTES = std::uint64_t{4} << 20;

// JSON has no NaN or infinity: those floats are written as strings.
json FloatToJson(float value) {
  if (std::isnan(value)) {
    return "nan";
  }
  if (std::isinf(value)) {
    return value > 0 ? "inf" : "-inf";
  }
  return value;
}

// Accepts what FloatToJson writes: a number or one of its three strings. Anything else returns
// false and leaves `out` untouched.
bool FloatFromJson(const json& value, float& out) {
  if (value.is_number()) {
    out = value.get<float>();
    return true;
  }
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "nan") {
      out = std::nanf("");
    } else if (text == "inf") {
      out = INFINITY;
    } else if (text == "-inf") {
      out = -INFINITY;
    } else {
      return false;
    }
    return true;
  }
  return false;
}

// Returned by reference so that Shared() can fill the slot and ReopenShared() can empty it.
std::unique_ptr<PreferenceStore>& SharedSlot() {
  static std::unique_ptr<PreferenceStore> shared;
  return shared;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file(std::move(file)) { Load(); }

void PreferenceStore::Load() {
  // Reset first, because the early returns below leave the store as it stands here: empty and with
  // nothing to save.
  values.clear();
  dirty = false;
  saveBlocked = false;
  const FileRead read = ReadFile(file, MAX_FILE_BYTES);
  if (read.state == FileState::MISSING) {
    return;
  }
  if (read.state == FileState::READ_ERROR) {
    // What it holds is unknown, so it is never written over; this run's changes live in memory.
    saveBlocked = true;
    Log::Error("PreferenceStore: " + file.string() + " cannot be read (" + read.error +
               "); preferences of this run are not saved and the file is left as it is");
    return;
  }
  const std::string text(read.bytes.begin(), read.bytes.end());
  std::string problem;
  // Entries gather here first, so one bad entry rejects the whole file instead of leaving `values`
  // half filled.
  std::map<std::string, Value, std::less<>> loaded;
  // The false argument turns off exceptions: a syntax error gives a discarded value, which is
  // tested below.
  const json root = read.Ok() ? json::parse(text, nullptr, false) : json();
  if (!read.Ok()) {
    problem = read.error;  // a FIFO, a device, a directory, or far too large
  } else if (root.is_discarded() || !root.is_object()) {
    problem = "not a JSON object";
  } else if (!root.contains("entries") || !root["entries"].is_object()) {
    problem = "no entries";
  } else {
    for (const auto& [key, entry] : root["entries"].items()) {
      float f = 0.0f;
      // An entry is an object with a single member that names its kind, such as {"int": 5}, so a
      // float of 1 does not come back as an int.
      if (!entry.is_object() || entry.size() != 1) {
        problem = "bad entry '" + key + "'";
      } else if (entry.contains("int") && entry["int"].is_number_integer() &&
                 entry["int"].get<std::int64_t>() == entry["int"].get<std::int32_t>()) {
        // The condition above compares the 64-bit and 32-bit readings: 4294967297 narrows to 1,
        // the two differ, and the entry ends up as a bad one.
        loaded.emplace(key, entry["int"].get<std::int32_t>());
      } else if (entry.contains("float") && FloatFromJson(entry["float"], f)) {
        loaded.emplace(key, f);
      } else if (entry.contains("string") && entry["string"].is_string()) {
        loaded.emplace(key, entry["string"].get<std::string>());
      } else {
        problem = "bad entry '" + key + "'";
      }
      if (!problem.empty()) {
        break;
      }
    }
  }
  if (problem.empty()) {
    values = std::move(loaded);
    return;
  }
  // Keep the damaged file for inspection instead of overwriting it on the next save.
  std::filesystem::path aside = file;
  // Appends to the file name, giving "prefs.json.corrupt"; the / operator would add a path
  // component instead.
  aside += ".corrupt";
  std::error_code error;
  // A rename replaces an existing target, so a .corrupt file from an earlier load gives way to the
  // newest one.
  std::filesystem::rename(file, aside, error);
  Log::Error("PreferenceStore: " + file.string() + " is corrupt (" + problem + "); starting empty" +
             (error ? std::string() : ", old file kept as " + aside.string()));
}

bool PreferenceStore::Save() {
  if (saveBlocked) {
    return false;  // said once, when the file could not be read
  }
  json entries = json::object();
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      entries[key] = {{"int", *i}};
    } else if (const auto* f = std::get_if<float>(&value)) {
      entries[key] = {{"float", FloatToJson(*f)}};
    } else {
      entries[key] = {{"string", std::get<std::string>(value)}};
    }
  }
  const json root = {{"format", FORMAT_VERSION}, {"entries", std::move(entries)}};
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // Without the replace handler, dump would throw on a string that is not UTF-8; with it, the bad
  // bytes are written as replacement characters and the other entries are still saved.
  if (!WriteFileAtomic(file, root.dump(1, '\t', false, json::error_handler_t::replace))) {
    Log::Error("PreferenceStore: could not save " + file.string());
    return false;
  }
  // Cleared only after a successful write, so SaveIfDirty tries again after a failure.
  dirty = false;
  return true;
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
  // The map's std::less<> compares a string_view directly, so a lookup builds no temporary
  // std::string.
  const auto it = values.find(key);
  return it == values.end() ? nullptr : &it->second;
}

void PreferenceStore::Put(std::string_view key, Value value) {
  const auto it = values.find(key);
  if (it == values.end()) {
    values.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  // Set even when the new value equals the old one.
  dirty = true;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) const {
  const Value* value = Find(key);
  // get_if yields null for another kind, and nothing is converted: after SetInt("k", 3),
  // GetFloat("k", 0.5f) returns 0.5.
  const auto* i = value ? std::get_if<std::int32_t>(value) : nullptr;
  return i ? *i : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  const Value* value = Find(key);
  const auto* f = value ? std::get_if<float>(value) : nullptr;
  return f ? *f : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  const Value* value = Find(key);
  const auto* s = value ? std::get_if<std::string>(value) : nullptr;
  return s ? *s : std::string(fallback);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto it = values.find(key);
  if (it != values.end()) {
    values.erase(it);
    dirty = true;
  }
}

void PreferenceStore::DeleteAll() {
  if (!values.empty()) {
    values.clear();
    dirty = true;
  }
}

PreferenceStore& PreferenceStore::Shared() {
  std::unique_ptr<PreferenceStore>& shared = SharedSlot();
  if (!shared) {
    // The directory is looked up only here, so a later SetDataDirectory has no effect on this
    // store until ReopenShared().
    shared = std::make_unique<PreferenceStore>(DataDirectory() / "prefs.json");
  }
  return *shared;
}

// Destroys the store, so references obtained from Shared() before this call must not be used
// again.
void PreferenceStore::ReopenShared() { SharedSlot().reset(); }

}  // namespace engine::store
