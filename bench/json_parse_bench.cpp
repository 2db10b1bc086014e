// Figures for reading a large gui-config.json and for the ShadowSocks loader's queries on it.
#include <chrono>
#include <cstdio>
#include <string>

#include "json/json_wrapper.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string configsText(std::size_t targetBytes) {
  static const char* const kPlaces[] = {"香港节点", "日本东京", "美国洛杉矶", "新加坡", "台湾 乗"};
  std::string text = "{\"version\":\"4.1.6\",\"configs\":[";
  for (std::size_t i = 0; text.size() < targetBytes; ++i) {
    if (i) text += ",";
    text += "{\"server\":\"10." + std::to_string(i / 65536 % 256) + "." + std::to_string(i / 256 % 256) +
            "." + std::to_string(i % 256) + "\",\"server_port\":" + std::to_string(8000 + i % 1000) +
            ",\"password\":\"p@ss\\\"word" + std::to_string(i) +
            "\",\"method\":\"aes-256-cfb\",\"remarks\":\"" + kPlaces[i % 5] + " " + std::to_string(i) +
            "\",\"timeout\":5}";
  }
  text += "],\"strategy\":null,\"index\":0,\"global\":false,\"enabled\":true,\"localPort\":1080}";
  return text;
}

double seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

}  // namespace

int main() {
  const std::string text = configsText(5u << 20);
  const double megabytes = static_cast<double>(text.size()) / (1 << 20);
  constexpr int kRuns = 5;

  double bestParse = 1e9;
  korvane::json::JsonWrapper json;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    json.parse(text);
    bestParse = std::min(bestParse, seconds(start));
  }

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
  std::printf("loader queries:   %8.1f ms  %8.0f rows/s\n", bestQuery * 1e3,
              static_cast<double>(rows) / bestQuery);
  std::printf("compact text:     %8.1f ms  %8.1f MB/s (%zu bytes)\n", write * 1e3,
              static_cast<double>(compact) / (1 << 20) / write, compact);
  return 0;
}
