#include <gtest/gtest.h>

#include <random>

#include "app/progression/LevelOrder.h"

namespace {

using Brivolt::LevelOrder::GroupOf;
using Brivolt::LevelOrder::SpreadGroups;

std::vector<std::string> Spread(const std::vector<std::string>& names) {
  std::vector<int> indices;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) indices.push_back(i);
  SpreadGroups(indices, names);
  std::vector<std::string> out;
  for (int i : indices) out.push_back(names[i]);
  return out;
}

TEST(LevelOrder, GroupIsTheNameUpToItsLastUnderscore) {
  EXPECT_EQ(GroupOf("Cups_12"), "Cups");
  EXPECT_EQ(GroupOf("Clean_Toilet_3"), "Clean_Toilet");
  EXPECT_EQ(GroupOf("Memory"), "Memory");
  EXPECT_EQ(GroupOf("_1"), "");
  EXPECT_EQ(GroupOf(""), "");
}

struct SpreadCase {
  std::vector<std::string> names;
  std::vector<std::string> expected;
};

class SpreadGroupsTest : public testing::TestWithParam<SpreadCase> {};

TEST_P(SpreadGroupsTest, GivesThePlayOrder) { EXPECT_EQ(Spread(GetParam().names), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(WorkedExamples, SpreadGroupsTest,
                         testing::Values(SpreadCase{{"A_1", "A_2", "B_1", "B_2", "C_1"},
                                                    {"A_1", "B_1", "A_2", "B_2", "C_1"}},
                                         SpreadCase{{"Cups_1", "Cups_2", "Cups_3", "Surf_1", "Surf_2", "Memory"},
                                                    {"Cups_1", "Cups_2", "Surf_1", "Cups_3", "Surf_2", "Memory"}},
                                         SpreadCase{{"A_1", "A_2", "A_3", "B_1"}, {"A_1", "A_2", "A_3", "B_1"}},
                                         // Edge cases: nothing to spread, one group only, names of the empty group.
                                         SpreadCase{{}, {}}, SpreadCase{{"X_1"}, {"X_1"}},
                                         SpreadCase{{"A_1", "A_2", "A_3"}, {"A_1", "A_2", "A_3"}},
                                         SpreadCase{{"_1", "_2", "B_1"}, {"_1", "_2", "B_1"}}));

TEST(LevelOrder, SpreadsOnlyTheGivenIndices) {
  // Completed levels are missing from the pending list; the pass sees only what is left.
  const std::vector<std::string> names{"A_1", "A_2", "B_1", "B_2", "C_1"};
  std::vector<int> indices{1, 3, 2, 4};  // A_2, B_2, B_1, C_1
  SpreadGroups(indices, names);
  EXPECT_EQ(indices, (std::vector<int>{3, 1, 2, 4}));  // B_2, A_2, B_1, C_1
  indices = {0, 1, 4};                                 // A_1, A_2, C_1
  SpreadGroups(indices, names);
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 4}));
}

// The pass as first written (quadratic): moves the nearest earlier level of another group in.
void SpreadByMoving(std::vector<int>& indices, const std::vector<std::string>& names) {
  std::string_view prev;
  for (int p = static_cast<int>(indices.size()) - 1; p >= 0; --p) {
    int found = -1;
    for (int q = p; q >= 0 && found < 0; --q)
      if (GroupOf(names[indices[q]]) != prev) found = q;
    if (found >= 0 && found < p) {
      const int moved = indices[found];
      indices.erase(indices.begin() + found);
      indices.insert(indices.begin() + p, moved);
    }
    prev = GroupOf(names[indices[p]]);
  }
}

TEST(LevelOrder, LongListsKeepTheOrderOfTheMovingPass) {
  // Few groups make long runs (the expensive case of the moving pass); "_n" is the empty group.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    const int groups = 1 + round % 6;
    std::vector<std::string> names;
    const int count = static_cast<int>(random() % 300);
    for (int i = 0; i < count; ++i) {
      const int g = static_cast<int>(random() % groups);
      std::string name = g == 0 ? "" : "G";
      name += g == 0 ? "" : std::to_string(g);
      name += '_';
      name += std::to_string(i);
      names.push_back(std::move(name));
    }
    std::vector<int> indices;
    for (int i = 0; i < count; ++i)
      if (random() % 4 != 0) indices.push_back(i);  // some completed
    std::vector<int> expected = indices;
    SpreadByMoving(expected, names);
    SpreadGroups(indices, names);
    ASSERT_EQ(indices, expected) << "round " << round;
  }
}

}  // namespace
