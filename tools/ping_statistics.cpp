/*
 * Turns the attempts box and the running ping counters into numbers and cell texts, using integer
 * arithmetic and keeping no state.
 */
#include "tools/ping_statistics.h"

#include <string>

#include "app/text_helpers.h"

namespace korvane::tools {

std::int32_t attemptsFromText(const Text& text) {
  return text.empty() ? kDefaultAttempts : app::textToInteger(text);
}

Text delayCellText(int ms) { return ms == -1 ? Text("*") : std::to_string(ms); }

Text lossRatioText(std::int64_t lost, std::int64_t attempts) {
  // Multiplying first keeps the fraction: 1 of 3 gives 100 / 3 = 33, while 1 / 3 would already be
  // 0.
  return std::to_string(100 * lost / attempts) + "%";
}

std::optional<Text> averageDelayText(std::int64_t sumMs, std::int64_t answered) {
  if (answered <= 0) return std::nullopt;
  const std::int64_t average = sumMs / answered;
  if (average == 0) return std::nullopt;
  return std::to_string(average);
}

}  // namespace korvane::tools
