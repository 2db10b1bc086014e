// Figures for reading a large gui-config.json and for the ShadowSocks loader's queries on it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "json/json_wrapper.h"
#include "platform/linux/iconv_code_page.h"

namespace {

using Clock = std::chrono::steady_clock;

// Some writers escape every character past ASCII: then each one goes through the code page.
enum class Remarks { Plain, Escaped };

// Builds at least `targetBytes` of JSON. The size is tested before a row is added, so the text
// overshoots by up to one row and the closing part. Escaped remarks are longer, so that variant
// reaches the target with fewer rows.
std::string configsText(std::size_t targetBytes, Remarks remarks = Remarks::Plain) {
  static const char* const kPlaces[] = {"香港节点", "日本东京", "美国洛杉矶", "新加坡", "台湾 乗"};
  static const char* const kEscapedPlaces[] = {
      "\\u9999\\u6e2f\\u8282\\u70b9", "\\u65e5\\u672c\\u4e1c\\u4eac",
      "\\u7f8e\\u56fd\\u6d1b\\u6749\\u77f6", "\\u65b0\\u52a0\\u5761",
      "\\u53f0\\u6e7e \\u4e57"};
  // Both tables hold the same places in the same order, so row i has the same remark in either
  // form once it is read.
  const char* const* places = remarks == Remarks::Plain ? kPlaces : kEscapedPlaces;
  std::string text = "{\"version\":\"4.1.6\",\"configs\":[";
  for (std::size_t i = 0; text.size() < targetBytes; ++i) {
    if (i) text += ",";
    // The row number is spread over the last three octets: row 70000 gives 1, 17 and 112. The
    // password holds an escaped quote, so even the plain text makes the reader unescape one string
    // in each row.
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

struct Spread {
  double median;
  double fastest;
  double slowest;
};

// Takes its own copy to sort. `runs` must not be empty; five runs give the third as median, four
// give the upper of the middle two.
Spread spreadOf(std::vector<double> runs) {
  std::sort(runs.begin(), runs.end());
  return {runs[runs.size() / 2], runs.front(), runs.back()};
}

// Each run reads into a fresh wrapper, and the document it built goes after the clock
// stops: the figure is the reading alone, not the freeing of the run before it.
Spread parseSeconds(korvane::platform::CodePage& codePage, const std::string& text, int runs) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    korvane::json::JsonWrapper json(codePage);
    const auto start = Clock::now();
    json.parse(text);
    times.push_back(seconds(start));
  }
  return spreadOf(std::move(times));
}

// Rates run opposite to times, so the slowest run gives the lower bound: 7 MB in 0.14 s is 50
// MB/s, in 0.07 s 100 MB/s.
void printParse(const char* what, const std::string& text, const Spread& s) {
  const double mb = static_cast<double>(text.size()) / (1 << 20);
  std::printf("%-30s %8.1f ms  %8.1f MB/s median (%.1f to %.1f MB/s over the runs)\n", what,
              s.median * 1e3, mb / s.median, mb / s.slowest, mb / s.fastest);
}

}  // namespace

// With "--parse-only N" it only reads the plain text N times, for a profiler to watch.
int main(int argc, char** argv) {
  // MB here are 2^20 bytes, as the earlier figures of this bench counted them.
  constexpr std::size_t kConfigBytes = 7u << 20;
  constexpr int kRuns = 5;
  const std::string text = configsText(kConfigBytes);
  const std::string escaped = configsText(kConfigBytes, Remarks::Escaped);

  korvane::platform::linux_host::IconvCodePage codePage;
  if (argc == 3 && std::string_view(argv[1]) == "--parse-only") {
    // atoi gives 0 for a text without digits; at least one run is needed for a median.
    const Spread s = parseSeconds(codePage, text, std::max(1, std::atoi(argv[2])));
    printParse("parse:", text, s);
    return 0;
  }
  const Spread plainParse = parseSeconds(codePage, text, kRuns);
  const Spread escapedParse = parseSeconds(codePage, escaped, kRuns);
  // Only the remarks contain this marker, 19 times in every five rows, so the count is the number
  // of characters sent through the escape path.
  std::size_t escapes = 0;
  for (std::size_t at = escaped.find("\\u"); at != std::string::npos; at = escaped.find("\\u", at + 2))
    ++escapes;

  korvane::json::JsonWrapper json(codePage);
  json.parse(text);
  // Larger than any real run, so the first one replaces it. The queries report their fastest run,
  // unlike the parses, which report the median.
  double bestQuery = 1e9;
  std::size_t rows = 0;
  std::size_t bytes = 0;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    const std::int32_t count = json.count("configs");
    for (std::int32_t i = 0; i < count; ++i) {
      // The path is built inside the timed part, so the figure includes making the strings as well
      // as looking them up.
      const std::string row = "configs[" + std::to_string(i) + "]";
      bytes += json.getText(row + ".server").size() + json.getText(row + ".remarks").size();
    }
    bestQuery = std::min(bestQuery, seconds(start));
    rows = static_cast<std::size_t>(count);
  }

  // Measured once, on the document parsed above. The temporary text is freed at the end of the
  // statement, so its freeing counts too.
  const auto start = Clock::now();
  const std::size_t compact = json.toJsonText().size();
  const double write = seconds(start);

  // `bytes` has grown over all runs, hence the division; printing it also keeps the query results
  // in use.
  std::printf("text: %.2f MB, %zu configs (%zu bytes of answers), %d runs each\n",
              static_cast<double>(text.size()) / (1 << 20), rows, bytes / kRuns, kRuns);
  printParse("parse:", text, plainParse);
  printParse("parse, remarks as \\u escapes:", escaped, escapedParse);
  // The escapes are divided by the time of the whole parse, so this is a rate for reading such a
  // text, not for decoding escapes alone.
  std::printf("%-30s %8.0f escapes/s (%zu)\n", "",
              static_cast<double>(escapes) / escapedParse.median, escapes);
  std::printf("%-30s %8.1f ms  %8.0f rows/s\n", "loader queries:", bestQuery * 1e3,
              static_cast<double>(rows) / bestQuery);
  std::printf("%-30s %8.1f ms  %8.1f MB/s (%zu bytes)\n", "compact text:", write * 1e3,
              static_cast<double>(compact) / (1 << 20) / write, compact);
  return 0;
}
