#pragma once

#include <cstdint>
#include <optional>

#include "platform/text.h"

namespace korvane::tools {

inline constexpr std::int32_t kDefaultAttempts = 10;

// The attempts box: "" asks for the default; otherwise its leading integer, so "0", a
// negative number or a text without digits ask for none.
std::int32_t attemptsFromText(const Text& text);

// One attempt's delay cell: the milliseconds in decimal, or "*" for no reply (-1).
Text delayCellText(int ms);

// The share of lost attempts as a whole percentage, rounded down, with "%": 2 of 3 is
// "66%". `attempts` is above 0.
Text lossRatioText(std::int64_t lost, std::int64_t attempts);

// The average delay over the answered attempts, truncated; nothing when none answered
// or when the average is 0, so that the cell keeps the last attempt's text.
std::optional<Text> averageDelayText(std::int64_t sumMs, std::int64_t answered);

}  // namespace korvane::tools
