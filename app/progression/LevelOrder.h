#pragma once
// Play order of the pending levels: consecutive levels of the same group are spread apart.
#include <string>
#include <string_view>
#include <vector>

namespace Brivolt::LevelOrder {

// The name up to (not including) its last '_', or the whole name without one.
std::string_view GroupOf(std::string_view name);

// One backward pass over indices (into names) that moves a level of another group into each place
// whose group equals the group placed right after it; n log n in the number of indices.
void SpreadGroups(std::vector<int>& indices, const std::vector<std::string>& names);

}  // namespace Brivolt::LevelOrder
