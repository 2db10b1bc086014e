// Loads of large source files on the headless window: the custom loader with 100,000
// addresses and the ShadowSocks loader with a 5 MB gui-config.json. Each is run at two
// sizes so that a loader that grows faster than its input shows in the figures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/source_pages.h"
#include "json/json_wrapper.h"
#include "platform/linux/pcre2_regex.h"
#include "tests/support/program_harness.h"
#include "workbench/custom_loader.h"

namespace {

using namespace korvane;
using Clock = std::chrono::steady_clock;

Bytes customText(int addresses, std::mt19937& random) {
  std::uniform_int_distribution<int> octet(0, 255);
  Bytes text;
  for (int i = 0; i < addresses; ++i) {
    text += std::to_string(octet(random)) + "." + std::to_string(octet(random)) + "." +
            std::to_string(octet(random)) + "." + std::to_string(octet(random));
    // Lines with i = 7, 15, 23 and so on carry the remark, so the address search also has to pass
    // over bytes past ASCII.
    text += (i % 8 == 7) ? " # 备用\r\n" : "\r\n";
  }
  return text;
}

// UTF-8, as the client writes it: one object per server with its usual members.
Bytes guiConfig(std::size_t targetBytes, std::mt19937& random) {
  std::uniform_int_distribution<int> octet(1, 254);
  Bytes text = "{\r\n  \"configs\": [\r\n";
  int n = 0;
  // The size is tested before each object, never inside one, so the text ends with a whole object
  // and overshoots the target by a little. A target of 0 gives an empty array.
  while (text.size() < targetBytes) {
    // The comma goes before every object but the first, as JSON allows none after the last. The
    // same step makes n count from 1, so the first password is "p1".
    if (n++) text += ",\r\n";
    text += "    {\r\n      \"server\": \"" + std::to_string(octet(random)) + "." +
            std::to_string(octet(random)) + "." + std::to_string(octet(random)) + "." +
            std::to_string(octet(random)) +
            "\",\r\n      \"server_port\": 8388,\r\n      \"password\": \"p" + std::to_string(n) +
            "\",\r\n      \"method\": \"aes-256-gcm\",\r\n      \"plugin\": \"\",\r\n"
            "      \"plugin_opts\": \"\",\r\n      \"remarks\": \"\xE9\xA6\x99\xE6\xB8\xAF " +
            std::to_string(n) + "\",\r\n      \"timeout\": 5\r\n    }";
  }
  text += "\r\n  ],\r\n  \"index\": 0,\r\n  \"global\": false,\r\n  \"enabled\": true,\r\n"
          "  \"localPort\": 1080\r\n}\r\n";
  return text;
}

// Wall time, not processor time: waiting for another thread counts too, which the start-up figures
// depend on. A steady clock keeps a change of the system time out of the result.
double seconds(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// MB is 10^6 bytes here, while the ShadowSocks labels count in 2^20: the load labelled "5 MB"
// shows about 5.24 in this column.
void report(const char* what, std::size_t bytes, int rows, double s) {
  std::printf("%-44s %9.2f MB %8d rows %8.3f s %9.1f MB/s %11.0f rows/s\n", what, bytes / 1e6, rows, s,
              bytes / 1e6 / s, rows / s);
}

// Takes a copy, so the caller's runs keep their order. The list must not be empty. Five values
// give index 2, the third smallest; an even count would give the upper of the middle two.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Five runs of each custom figure; the median stands for the size. Every load starts
// from an empty list so that none pays for freeing the rows of the one before.
void benchCustom(int addresses, std::mt19937& random) {
  constexpr int kRuns = 5;
  testing::ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  const auto& page = *app::sourcePageById(app::ListId::Custom);
  const Bytes text = customText(addresses, random);
  const Text path = h.file("servers.txt");
  h.writeFile(path, text);
  const std::string size = std::to_string(addresses);

  platform::linux_host::Pcre2RegexEngine engine;
  // Compiled once, ahead of the clock, so the search figure holds matching alone.
  const auto pattern = engine.compile(workbench::kAddressPattern);
  std::size_t found = 0;
  std::vector<double> search, onWindow, onStartUp;
  for (int run = 0; run < kRuns; ++run)
    search.push_back(seconds([&] { found = workbench::findAddressRanges(*pattern, text).size(); }));
  report(("address search, " + size).c_str(), text.size(), static_cast<int>(found), median(search));

  // The loader call below carries no path: the file is named by the label's caption, which must be
  // set before the first load.
  ui.sync([&] { ui.setCaption(page.pathLabel, path); });
  for (int run = 0; run < kRuns; ++run) {
    // Clearing comes before a load and outside its timing, so the last run's rows are still there
    // for the row count after the loop.
    ui.sync([&] { ui.deleteAllRows(page.list); });
    onWindow.push_back(seconds([&] { ui.sync([&] { h.program.invoke(page.loader); }); }));
  }
  report(("custom load on the window thread, " + size).c_str(), text.size(), ui.rowCount(page.list),
         median(onWindow));

  // The start-up road: the loader on a worker, every unit operation handed to the window.
  for (int run = 0; run < kRuns; ++run) {
    ui.sync([&] { ui.deleteAllRows(page.list); });
    // The join belongs to the timed work: without it the clock could stop while the worker is
    // still loading.
    onStartUp.push_back(seconds([&] {
      h.program.startWorker(page.loader);
      h.joinWorkers();
    }));
  }
  report(("custom load on a start-up thread, " + size).c_str(), text.size(), ui.rowCount(page.list),
         median(onStartUp));

  const double mb = text.size() / 1e6;
  // All three rates divide the same file size by a median, so they compare directly: 1.5 MB in
  // 0.05 s is 30 MB/s. The search works on text already in memory.
  std::printf("custom, %d addresses, %.2f MB, median of %d: search MB/s %.1f, whole load MB/s %.1f "
              "(window thread) %.1f (start-up thread)\n",
              addresses, mb, kRuns, mb / median(search), mb / median(onWindow), mb / median(onStartUp));
}

// Each figure is a single run, not a median. The parse is timed by itself first, then the whole
// load, to show how much of the load is parsing.
void benchShadowSocks(std::size_t targetBytes, std::mt19937& random) {
  testing::ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  const auto& page = *app::sourcePageById(app::ListId::ShadowSocks);
  const Bytes text = guiConfig(targetBytes, random);
  const Text path = h.file("gui-config.json");
  h.writeFile(path, text);
  // Converted before the clock starts, so the parse figure leaves this out. Its MB/s still uses
  // the UTF-8 size, slightly more than the parser reads, as each remark has two characters of
  // three bytes that take two in the code page.
  const Text local = h.codePage.fromUtf8(text);

  int servers = 0;
  double s = seconds([&] {
    // The document lives inside the timed work, so the figure includes building it and freeing it.
    auto document = json::setUpJsonWrapper(h.codePage);
    document.parse(local);
    servers = document.count("configs");
  });
  report(("JsonWrapper.parse, " + std::to_string(targetBytes >> 20) + " MB").c_str(), text.size(), servers, s);

  s = seconds([&] {
    ui.sync([&] {
      ui.setCaption(page.pathLabel, path);
      h.program.invoke(page.loader);
    });
  });
  report(("ShadowSocks load on the window thread, " + std::to_string(targetBytes >> 20) + " MB").c_str(),
         text.size(), ui.rowCount(page.list), s);
}

}  // namespace

int main() {
  // The fixed seed makes runs of one build comparable. The four calls share the generator, so
  // changing a size or the order changes the data of the calls after it.
  std::mt19937 random(7);
  benchCustom(10'000, random);
  benchCustom(100'000, random);
  benchShadowSocks(1u << 20, random);
  benchShadowSocks(5u << 20, random);
  return 0;
}
