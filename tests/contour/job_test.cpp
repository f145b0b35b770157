/*
 * Feeds JSON text to the cut job and checks the JSON or the error text that comes back. Successful
 * jobs are judged by the area and winding of the returned contours, so the exact points of a cut
 * may vary. Failed jobs must return false and explain themselves in one line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "framework/contour/ContourJob.h"

namespace {

// A fragment without its outer braces, so that a test can append cuts to it; the square's area is
// 4.
const char* SQUARE = R"("contours": [[[-1, -1], [1, -1], [1, 1], [-1, 1]]])";

}  // namespace

TEST(ContourJob, AppliesEachKindOfCut) {
  std::string out, err;
  std::string in = std::string("{") + SQUARE +
                   R"(, "cuts": [{"circle": [[0, 0], 0.3]}, {"quad": [[0.5, 0.5], [1.5, 0.5], [1.5, 1.5], [0.5, 1.5]]},
                                 {"capsule": [[-2, -0.8], [2, -0.8], 0.1]}, {"circle": [[5, 5], 0.3]}]})";
  ASSERT_TRUE(contour::RunCutJob(in, out, err)) << err;
  auto doc = nlohmann::json::parse(out);
  // Square minus a 20-gon hole, minus the quad's corner, minus a strip 0.2 high across it.
  double area = 0;
  for (const auto& c : doc["contours"]) {
    ASSERT_GE(c.size(), 3u);
    for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
      // The shoelace sum is signed: the total comes out right only if holes run clockwise and so
      // count as negative.
      area += 0.5 * (c[j][0].get<double>() * c[i][1].get<double>() - c[i][0].get<double>() * c[j][1].get<double>());
    }
  }
  const double hole = 0.5 * 20 * 0.09 * std::sin(18.0 * 3.14159265358979323846 / 180.0);
  // The quad overlaps a 0.5 by 0.5 corner (0.25), the strip is 2 wide and 0.2 high (0.4), and the
  // circle at (5, 5) misses: about 3.072 remains.
  EXPECT_NEAR(area, 4.0 - hole - 0.25 - 0.4, 2e-3);
  // The strip splits off the bottom sliver, leaving two outer contours and the hole.
  EXPECT_GE(doc["contours"].size(), 3u);
}

TEST(ContourJob, NoCutsGivesTheContoursBackCounterClockwise) {
  std::string out, err;
  ASSERT_TRUE(contour::RunCutJob(R"({"contours": [[[0, 0], [0, 1], [1, 1], [1, 0]]]})", out, err)) << err;
  // The clockwise input comes back in reverse order, starting from its last point.
  EXPECT_EQ(out, R"({"contours":[[[1.0,0.0],[1.0,1.0],[0.0,1.0],[0.0,0.0]]]})");
}

TEST(ContourJob, BadInputGetsOneClearLine) {
  struct Case {
    std::string input, says;
  };
  std::vector<Case> cases{
      {"{", "not valid JSON"},
      {"[]", "object with \"contours\""},
      {R"({"contours": [[[0, 0], [1, 0]]]})", "contour 0 must have at least 3 points"},
      {R"({"contours": [[[0, 0], [1, "x"], [1, 1]]]})", "contour 0 point 1 y is not a number"},
      {std::string("{") + SQUARE + R"(, "cuts": [{"star": [[0, 0], 1]}]})", "unknown kind \"star\""},
      {std::string("{") + SQUARE + R"(, "cuts": [{"circle": [[0, 0], -1]}]})", "cut 0 radius must be positive"},
      {std::string("{") + SQUARE + R"(, "cuts": [{"capsule": [[0, 0], 1]}]})", "capsule must be"},
      {std::string("{") + SQUARE + R"(, "cuts": [{"quad": [[0, 0], [1, 0], [1, 1]]}]})", "four [x, y] corners"},
      {std::string("{") + SQUARE + R"(, "cuts": [{"circle": [[0, 0], 1], "quad": []}]})", "exactly one of"},
      {std::string("{") + SQUARE + R"(, "cuts": [{"circle": [[1e300, 0], 1]}]})", "not a finite coordinate"},
  };
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_FALSE(contour::RunCutJob(c.input, out, err)) << c.input;
    // Only a fragment of the message is compared, so the wording around it can change freely.
    EXPECT_NE(err.find(c.says), std::string::npos) << c.input << " -> " << err;
    EXPECT_EQ(err.find('\n'), std::string::npos);
  }
}
