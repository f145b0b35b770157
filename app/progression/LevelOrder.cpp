#include "app/progression/LevelOrder.h"

namespace Brivolt::LevelOrder {

std::string_view GroupOf(std::string_view name) {
  const size_t cut = name.rfind('_');
  return cut == std::string_view::npos ? name : name.substr(0, cut);
}

void SpreadGroups(std::vector<int>& indices, const std::vector<std::string>& names) {
  std::string_view prev;  // the empty group: differs from every real group but ""
  for (int p = static_cast<int>(indices.size()) - 1; p >= 0; --p) {
    int found = -1;
    for (int q = p; q >= 0; --q) {
      if (GroupOf(names[indices[q]]) != prev) {
        found = q;
        break;
      }
    }
    if (found >= 0 && found < p) {
      const int moved = indices[found];
      indices.erase(indices.begin() + found);
      indices.insert(indices.begin() + p, moved);
    }
    prev = GroupOf(names[indices[p]]);
  }
}

}  // namespace Brivolt::LevelOrder
