/*
 * Turns the currency record into JSON text and back, and moves that text to and from the
 * preference store through OfflineData.
 */
#include "framework/common/SaveGameData.h"

#include <nlohmann/json.hpp>

#include "framework/common/Logger.h"
#include "framework/common/OfflineData.h"

namespace Brivolt {

std::string SyncGameData::ToJson() const { return nlohmann::ordered_json{{"Currency", Currency}}.dump(); }

bool SyncGameData::FromJson(std::string_view json, SyncGameData& out) {
  // With exceptions off, malformed text gives a discarded value, which fails the object test below
  // just as an array would.
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (!parsed.is_object()) return false;
  SyncGameData record;
  if (auto it = parsed.find("Currency"); it != parsed.end() && it->is_number_integer())
    record.Currency = it->get<int>();
  out = record;
  return true;
}

void SaveGameData::LoadLocal() {
  // Reset first, so an absent or unparsable record leaves Currency at 0 instead of its earlier
  // value.
  data = SyncGameData{};
  if (!OfflineData::ContainsKey(SAVE_KEY)) return;
  const std::string stored = OfflineData::GetString(SAVE_KEY);
  if (!SyncGameData::FromJson(stored, data))
    Logger::Error("SaveGameData: stored record is not a JSON object: " + stored, "[Exception Catched]");
}

void SaveGameData::SaveLocal() const { OfflineData::SetString(SAVE_KEY, GetJSON()); }

}  // namespace Brivolt
