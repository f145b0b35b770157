#pragma once
// The player's soft currency, kept as JSON under the preference key "SAVE_GAME_DATA" and
// synchronised with the cloud copy by the save-sync service.
#include <string>
#include <string_view>

namespace Brivolt {

struct SyncGameData {
  int Currency = 0;

  std::string ToJson() const;  // {"Currency":N}
  // Missing members keep their defaults; text that is not a JSON object gives false.
  static bool FromJson(std::string_view json, SyncGameData& out);
};

class SaveGameData {
 public:
  static constexpr std::string_view SAVE_KEY = "SAVE_GAME_DATA";

  int Currency() const { return data.Currency; }
  void AddCurrency(int amount) { data.Currency += amount; }

  // A stored record that does not parse is logged and replaced by a fresh one.
  void LoadLocal();
  void SaveLocal() const;
  std::string GetJSON() const { return data.ToJson(); }

  bool IsConflictWith(const SyncGameData& other) const { return other.Currency != data.Currency; }
  void SyncWithData(const SyncGameData& other) { data.Currency = other.Currency; }

  const SyncGameData& Data() const { return data; }

 private:
  SyncGameData data;
};

}  // namespace Brivolt
