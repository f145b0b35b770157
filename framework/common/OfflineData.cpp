/*
 * Checks each key before touching the engine's shared preference store and keeps no state of its
 * own. Reads go directly to the store, while writes and deletes first make sure a PreferenceSaver
 * sits in the current world, because nothing here writes to disk.
 */
#include "framework/common/OfflineData.h"

#include "framework/common/Logger.h"
#include "framework/common/PreferenceSaver.h"
#include "platform/store/Preferences.h"

namespace Brivolt {
namespace {

engine::store::PreferenceStore& Store() { return engine::store::PreferenceStore::Shared(); }

// A write with a key: make sure the world will flush it; an empty key is refused and logged.
bool AcceptKey(std::string_view key, const char* operation) {
  if (key.empty()) {
    Logger::Error(std::string("BrivoltOfflineData - ") + operation + ": Key can't null");
    return false;
  }
  // Runs on each accepted write rather than once, so a world that has replaced an earlier one gets
  // its own saver.
  PreferenceSaver::EnsureInstalled();
  return true;
}

}  // namespace

bool OfflineData::ContainsKey(std::string_view key) { return !key.empty() && Store().HasKey(key); }

// A delete changes the store as a write does, so it needs the saver too; an empty key returns
// without the log line the setters give.
void OfflineData::ClearKey(std::string_view key) {
  if (key.empty()) return;
  PreferenceSaver::EnsureInstalled();
  Store().DeleteKey(key);
}

int32_t OfflineData::GetInt(std::string_view key, int32_t defaultValue) {
  return key.empty() ? defaultValue : Store().GetInt(key, defaultValue);
}

float OfflineData::GetFloat(std::string_view key, float defaultValue) {
  return key.empty() ? defaultValue : Store().GetFloat(key, defaultValue);
}

std::string OfflineData::GetString(std::string_view key, std::string_view defaultValue) {
  return key.empty() ? std::string(defaultValue) : Store().GetString(key, defaultValue);
}

bool OfflineData::GetBool(std::string_view key, bool defaultValue) {
  if (key.empty()) return defaultValue;
  // The default passes through the same 1 or 0 encoding as SetBool, so default true goes in as 1
  // and compares equal.
  return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void OfflineData::SetInt(std::string_view key, int32_t value) {
  if (AcceptKey(key, "SetInt")) Store().SetInt(key, value);
}

void OfflineData::SetFloat(std::string_view key, float value) {
  if (AcceptKey(key, "SetFloat")) Store().SetFloat(key, value);
}

void OfflineData::SetString(std::string_view key, std::string_view value) {
  if (AcceptKey(key, "SetString")) Store().SetString(key, value);
}

void OfflineData::SetBool(std::string_view key, bool value) {
  if (AcceptKey(key, "SetBool")) Store().SetInt(key, value ? 1 : 0);
}

}  // namespace Brivolt
