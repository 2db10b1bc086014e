// Figures for reading a large gui-config.json and for the ShadowSocks loader's queries on it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "json/json_wrapper.h"
#include "platform/linux/iconv_code_page.h"

namespace {

using Clock = std::chrono::steady_clock;

// Some writers escape every character past ASCII: then each one goes through the code page.
enum class Remarks { Plain, Escaped };

std::string configsText(std::size_t targetBytes, Remarks remarks = Remarks::Plain) {
  static const char* const kPlaces[] = {"香港节点", "日本东京", "美国洛杉矶", "新加坡", "台湾 乗"};
  static const char* const kEscapedPlaces[] = {
      "\\u9999\\u6e2f\\u8282\\u70b9", "\\u65e5\\u672c\\u4e1c\\u4eac",
      "\\u7f8e\\u56fd\\u6d1b\\u6749\\u77f6", "\\u65b0\\u52a0\\u5761",
      "\\u53f0\\u6e7e \\u4e57"};
  const char* const* places = remarks == Remarks::Plain ? kPlaces : kEscapedPlaces;
  std::string text = "{\"version\":\"4.1.6\",\"configs\":[";
  for (std::size_t i = 0; text.size() < targetBytes; ++i) {
    if (i) text += ",";
    text += "{\"server\":\"10." + std::to_string(i / 65536 % 256) + "." + std::to_string(i / 256 % 256) +
            "." + std::to_string(i % 256) + "\",\"server_port\":" + std::to_string(8000 + i % 1000) +
            ",\"password\":\"p@ss\\\"word" + std::to_string(i) +
            "\",\"method\":\"aes-256-cfb\",\"remarks\":\"" + places[i % 5] + " " + std::to_string(i) +
            "\",\"timeout\":5}";
  }
  text += "],\"strategy\":null,\"index\":0,\"global\":false,\"enabled\":true,\"localPort\":1080}";
  return text;
}

double seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

double bestParseSeconds(korvane::json::JsonWrapper& json, const std::string& text, int runs) {
  double best = 1e9;
  for (int run = 0; run < runs; ++run) {
    const auto start = Clock::now();
    json.parse(text);
    best = std::min(best, seconds(start));
  }
  return best;
}

}  // namespace

int main() {
  const std::string text = configsText(5u << 20);
  const double megabytes = static_cast<double>(text.size()) / (1 << 20);
  constexpr int kRuns = 5;

  korvane::platform::linux_host::IconvCodePage codePage;
  korvane::json::JsonWrapper json(codePage);
  const std::string escaped = configsText(5u << 20, Remarks::Escaped);
  const double escapedParse = bestParseSeconds(json, escaped, kRuns);
  std::size_t escapes = 0;
  for (std::size_t at = escaped.find("\\u"); at != std::string::npos; at = escaped.find("\\u", at + 2))
    ++escapes;
  const double bestParse = bestParseSeconds(json, text, kRuns);

  double bestQuery = 1e9;
  std::size_t rows = 0;
  std::size_t bytes = 0;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    const std::int32_t count = json.count("configs");
    for (std::int32_t i = 0; i < count; ++i) {
      const std::string row = "configs[" + std::to_string(i) + "]";
      bytes += json.getText(row + ".server").size() + json.getText(row + ".remarks").size();
    }
    bestQuery = std::min(bestQuery, seconds(start));
    rows = static_cast<std::size_t>(count);
  }

  const auto start = Clock::now();
  const std::size_t compact = json.toJsonText().size();
  const double write = seconds(start);

  std::printf("text: %.2f MB, %zu configs (%zu bytes of answers)\n", megabytes, rows, bytes / kRuns);
  std::printf("parse:            %8.1f ms  %8.1f MB/s\n", bestParse * 1e3, megabytes / bestParse);
  std::printf("parse, remarks as \\u escapes: %8.1f ms  %8.1f MB/s  %8.0f escapes/s (%zu)\n",
              escapedParse * 1e3, static_cast<double>(escaped.size()) / (1 << 20) / escapedParse,
              static_cast<double>(escapes) / escapedParse, escapes);
  std::printf("loader queries:   %8.1f ms  %8.0f rows/s\n", bestQuery * 1e3,
              static_cast<double>(rows) / bestQuery);
  std::printf("compact text:     %8.1f ms  %8.1f MB/s (%zu bytes)\n", write * 1e3,
              static_cast<double>(compact) / (1 << 20) / write, compact);
  return 0;
}
