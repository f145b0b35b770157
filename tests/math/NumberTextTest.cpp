/*
 * Pins down the conversion between numbers and text in both directions. Values go through
 * ShortestText and back through ParseReal and must come out equal, in double and in float, while
 * ParseReal alone must refuse loosely written input.
 */
#include "platform/engine/math/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::ParseReal;
using engine::ShortestText;

// The lists include the largest finite values and the smallest subnormals of both types, where
// lost digits or a wrong range check show first.
TEST(NumberText, ShortestTextReadsBackToTheSameValue) {
  const double doubles[] = {0.0, -0.0, 0.1, 1.0 / 3.0, 1e-300, 5e-324, 1.7976931348623157e308, 123456789.125, -2.5e-7};
  for (double v : doubles) {
    double back = 0;
    ASSERT_TRUE(ParseReal(ShortestText(v), back)) << ShortestText(v);
    EXPECT_EQ(back, v) << ShortestText(v);
    // -0.0 == 0.0 holds, so the comparison above cannot notice a lost minus sign.
    EXPECT_EQ(std::signbit(back), std::signbit(v));
  }
  const float floats[] = {0.0f, 0.1f, 1.0f / 60.0f, 3.4028235e38f, 1e-45f, -16.6666f};
  for (float v : floats) {
    float back = 0;
    ASSERT_TRUE(ParseReal(ShortestText(v), back)) << ShortestText(v);
    EXPECT_EQ(back, v) << ShortestText(v);
  }
  // Shortest: no digits beyond what the value needs.
  EXPECT_EQ(ShortestText(0.1), "0.1");
  // The float must be formatted as a float: widened to double first, 0.1f would need
  // 0.10000000149011612.
  EXPECT_EQ(ShortestText(0.1f), "0.1");
  EXPECT_EQ(ShortestText(0.02), "0.02");
  EXPECT_EQ(ShortestText(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(ShortestText(-std::numeric_limits<float>::infinity()), "-inf");
  // Compared as text because NaN is unequal to itself, so a read-back check would fail.
  EXPECT_EQ(ShortestText(std::nan("")), "nan");
}

// A valid beginning is not enough, the whole text must be a number: "1.2.3" must not yield 1.2.
// "1e999" is well formed but exceeds double and is refused too.
TEST(NumberText, ParseRealIsAsStrictAsFromChars) {
  const char* rejected[] = {"", " 1", "1 ", "+1", "0x10", "-0x1p3", "1e", "1.2.3", "abc", "--1", "-", "1e999", "1,5"};
  for (const char* text : rejected) {
    // 7 is a marker that shows whether a failed parse wrote to its output.
    double d = 7;
    EXPECT_FALSE(ParseReal(text, d)) << text;
    EXPECT_EQ(d, 7) << "left as it was: " << text;
  }
  const std::pair<const char*, double> accepted[] = {{"0", 0}, {"-1.5", -1.5}, {".5", 0.5}, {"2e3", 2000}, {"1E-2", 0.01}};
  for (const auto& [text, value] : accepted) {
    double d = 0;
    EXPECT_TRUE(ParseReal(text, d)) << text;
    EXPECT_EQ(d, value) << text;
  }
  // 1e39 fits a double but not a float, whose limit is about 3.4e38, so the range check must
  // follow the target type. Infinity is accepted when spelled out, not as the result of an
  // overflow.
  float f = 0;
  EXPECT_FALSE(ParseReal("1e39", f));  // beyond float
  EXPECT_TRUE(ParseReal("inf", f) && std::isinf(f));
}
