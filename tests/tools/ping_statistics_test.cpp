/*
 * Checks the ping statistics against tables of input and expected result, chiefly at the edges:
 * rounding, empty or odd input, zero and products beyond 32 bits.
 */
#include "tools/ping_statistics.h"

#include <gtest/gtest.h>

#include <limits>

namespace korvane {
namespace {

// 2 of 3 is 66.6 percent and gives 66%; 1 of 200 is half a percent and gives 0%, although a ping
// was lost.
TEST(PingStatistics, TheLossRatioIsRoundedDown) {
  struct Case {
    std::int64_t lost;
    std::int64_t attempts;
    Text ratio;
  };
  const Case cases[] = {
      {7, 10, "70%"}, {9, 10, "90%"}, {2, 3, "66%"},   {1, 3, "33%"},
      {0, 10, "0%"},  {10, 10, "100%"}, {7, 20, "35%"}, {1, 1, "100%"},
      {1, 7, "14%"},  {6, 7, "85%"},  {1, 200, "0%"},
      // 100 times the count passes the 32-bit range long before the count does.
      {std::numeric_limits<std::int32_t>::max() - 1, std::numeric_limits<std::int32_t>::max(), "99%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tools::lossRatioText(c.lost, c.attempts), c.ratio) << c.lost << " of " << c.attempts;
  }
}

// Only the empty box stands for ten: "0" stays 0, "-" has no digits and gives 0, and "12-4" ends
// at the minus.
TEST(PingStatistics, TheAttemptsBoxGivesTenWhenEmptyAndItsLeadingNumberOtherwise) {
  struct Case {
    Text box;
    std::int32_t attempts;
  };
  const Case cases[] = {
      {"", 10}, {"3", 3}, {"0", 0}, {"-3", -3}, {"-", 0}, {"12-4", 12}, {"007", 7}, {"１５", 15},
  };
  for (const auto& c : cases) EXPECT_EQ(tools::attemptsFromText(c.box), c.attempts) << c.box;
}

// 7 over 4 gives 1, while 1 over 2 truncates to 0 and so gives no text. Nothing answered gives no
// text either, so that zero must not become a divisor.
TEST(PingStatistics, TheAverageIsTruncatedAndLeftOutWhenItIsZero) {
  struct Case {
    std::int64_t sum;
    std::int64_t answered;
    std::optional<Text> average;
  };
  const Case cases[] = {
      {120, 3, "40"}, {7, 4, "1"}, {5, 2, "2"}, {0, 3, std::nullopt}, {1, 2, std::nullopt},
      {0, 0, std::nullopt}, {2000, 1, "2000"},
      {2000LL * std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), "2000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tools::averageDelayText(c.sum, c.answered), c.average) << c.sum << " over " << c.answered;
  }
}

TEST(PingStatistics, ADelayCellIsTheBareNumberOrAStar) {
  EXPECT_EQ(tools::delayCellText(-1), "*");
  // Zero is shown as a delay here, unlike in the average.
  EXPECT_EQ(tools::delayCellText(0), "0");
  EXPECT_EQ(tools::delayCellText(1999), "1999");
}

}  // namespace
}  // namespace korvane
