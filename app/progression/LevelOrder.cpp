#include "app/progression/LevelOrder.h"

#include <set>
#include <unordered_map>
#include <utility>

namespace Brivolt::LevelOrder {

std::string_view GroupOf(std::string_view name) {
  const size_t cut = name.rfind('_');
  return cut == std::string_view::npos ? name : name.substr(0, cut);
}

// Filled from the back: each place takes the last remaining level whose group differs from the
// group placed right after it (or, when every remaining level is of that group, the last one).
// That level is always the last of its own group, so per group a stack of positions is enough,
// and the groups' last positions in one ordered set give the choice in logarithmic time.
void SpreadGroups(std::vector<int>& indices, const std::vector<std::string>& names) {
  const int n = static_cast<int>(indices.size());
  if (n < 2) return;
  std::unordered_map<std::string_view, int> groupIds;
  std::vector<int> groupOf(n);
  for (int p = 0; p < n; ++p) {
    const auto [it, added] = groupIds.emplace(GroupOf(names[indices[p]]), static_cast<int>(groupIds.size()));
    groupOf[p] = it->second;
  }
  std::vector<std::vector<int>> positions(groupIds.size());  // per group, ascending
  for (int p = 0; p < n; ++p) positions[groupOf[p]].push_back(p);
  std::set<std::pair<int, int>> lastOfGroup;  // (last remaining position, group)
  for (int g = 0; g < static_cast<int>(positions.size()); ++g) lastOfGroup.emplace(positions[g].back(), g);

  // The empty group differs from every real group but "".
  const auto empty = groupIds.find(std::string_view());
  int prev = empty == groupIds.end() ? -1 : empty->second;
  std::vector<int> spread(n);
  for (int p = n - 1; p >= 0; --p) {
    auto chosen = std::prev(lastOfGroup.end());
    if (chosen->second == prev && chosen != lastOfGroup.begin()) --chosen;
    const auto [position, group] = *chosen;
    lastOfGroup.erase(chosen);
    positions[group].pop_back();
    if (!positions[group].empty()) lastOfGroup.emplace(positions[group].back(), group);
    spread[p] = indices[position];
    prev = group;
  }
  indices = std::move(spread);
}

}  // namespace Brivolt::LevelOrder
