// A whole-list ping of 10,000 loopback rows on the headless window with the real ICMP
// service, against the same 10,000 echoes sent one after another by a bare loop. The three
// column workers sweep side by side, so the run should take little longer than the loop:
// what it costs beyond that is the workers, the flags and the window-thread round trips.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/source_pages.h"
#include "app/unit_names.h"
#include "main/system.h"
#include "platform/headless/headless_window.h"
#include "platform/headless/tracked_threads.h"
#include "platform/linux/iconv_code_page.h"
#include "platform/linux/icmp_ping.h"
#include "platform/linux/ini_file.h"
#include "platform/linux/posix_files.h"
#include "tests/support/doubles.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace korvane;
using Clock = std::chrono::steady_clock;
constexpr int kRows = 10000;

// The last octet stays within 1 to 254: row 300 gives a third octet of 1 and a last octet of 47.
// Addresses can repeat, as rows 0 and 254 do, so they do not identify a row.
std::vector<Text> loopbackAddresses() {
  std::vector<Text> addresses;
  for (int i = 0; i < kRows; ++i)
    addresses.push_back("127." + std::to_string(i / 65536 % 256) + "." + std::to_string(i / 256 % 256) +
                        "." + std::to_string(i % 254 + 1));
  return addresses;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main() {
  platform::linux_host::IcmpPingService ping;
  if (!ping.echoesAllowed()) {
    std::printf("list ping: no ICMP socket can be opened on this machine\n");
    return 0;
  }
  const auto addresses = loopbackAddresses();

  int bareMissed = 0;
  const auto bareStart = Clock::now();
  // A negative answer is a miss; the comparison adds 1 for it and 0 otherwise.
  for (const auto& address : addresses) bareMissed += ping.core_ping(address, 2000) < 0;
  const double bare = seconds(Clock::now() - bareStart);

  // Three bare loops side by side: what the three sweeps cost with no window at all.
  std::atomic<int> sideMissed{0};
  const auto sideStart = Clock::now();
  {
    std::vector<std::thread> loops;
    for (int t = 0; t < 3; ++t)
      loops.emplace_back([&] {
        // Each thread walks the whole list, as a column worker does, and the shared count is
        // atomic because all three add to it.
        for (const auto& address : addresses) sideMissed += ping.core_ping(address, 2000) < 0;
      });
    for (auto& loop : loops) loop.join();
  }
  const double sideBySide = seconds(Clock::now() - sideStart);

  testing::TempFolder folder;
  std::filesystem::create_directories(folder.path() + "/desktop");
  platform::linux_host::IconvCodePage codePage;
  platform::linux_host::PosixFiles files(codePage, folder.path(), folder.path() + "/desktop/");
  platform::linux_host::WindowsIniFiles ini(codePage);
  platform::headless::HeadlessWindow window;
  platform::headless::TrackedThreads threads;
  testing::ScriptedResolver resolver;
  testing::ScriptedHttp http;
  testing::FixedNetworkTest network;
  testing::NoRegex regex;
  testing::NoIcmpEcho icmp;
  // Files, ini, code page and ping are the real services; name lookup, HTTP, network test, regex
  // and the other echo service are test doubles. The one window fills the first four places.
  // Everything here is declared before `program`, so it is destroyed after it.
  platform::Platform platform{window, window, window,  window,  files, ini,   codePage,
                              threads, ping,  resolver, http,   network, regex, icmp};
  app::Program program(platform);
  // Registered before the window thread starts, because start-up invokes handlers by name.
  registerAllHandlers(program);
  // This thread becomes the window's thread, leaving main free to press the button and wait like a
  // user.
  std::thread windowThread([&] { program.programEntry(); });
  window.waitLoaded();

  const auto& page = app::sourcePages()[0];
  window.sync([&] {
    for (const auto& address : addresses) {
      const int row = window.appendRow(page.list);
      window.setCell(page.list, row, 0, address);
      // "0" marks a cell that no worker has written yet; the count after the run relies on it.
      for (const int column : page.pingColumns) window.setCell(page.list, row, column, "0");
    }
    // The rows were put in directly and not by a loader, so the button is enabled here before it
    // is clicked.
    window.setEnabled(page.pingButton, true);
  });

  // The round trip alone: one thread, then three at once, as the workers make them.
  double tripUs[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    const int callers = k == 0 ? 1 : 3;
    const auto start = Clock::now();
    std::vector<std::thread> trippers;
    for (int t = 0; t < callers; ++t)
      trippers.emplace_back([&] {
        for (int i = 0; i < kRows; ++i) window.runOnWindowThread([] {});
      });
    for (auto& t : trippers) t.join();
    // Divided by the trips of one thread, not of all callers, so the second figure is the delay
    // each of three competing threads sees.
    tripUs[k] = seconds(Clock::now() - start) / kRows * 1e6;
  }

  auto& flags = program.state.list(page.listId);
  // Taken after the round-trip test, whose calls would otherwise be counted as part of the run.
  const long marshalledBefore = window.marshalledCalls();
  const auto runStart = Clock::now();
  // The run's end is seen by polling `finished`, which is 0 until then. The 1 ms sleep can
  // lengthen the measured time by about that much.
  window.click(page.pingButton);
  while (flags.finished != 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const double run = seconds(Clock::now() - runStart);
  const long marshalled = window.marshalledCalls() - marshalledBefore;

  int runMissed = 0;
  int unmeasured = 0;
  // Cells are read on the window's thread. "*" counts as no reply, while a remaining "0" means
  // that the cell was never measured.
  window.sync([&] {
    for (int row = 0; row < kRows; ++row)
      for (const int column : page.pingColumns) {
        const Text cell = window.cell(page.list, row, column);
        runMissed += cell == "*";
        unmeasured += cell == "0";
      }
  });

  const double pings = 3.0 * kRows;
  std::printf("bare loop: %d core_ping calls on one thread in %.3f s, %.0f pings/s, %.1f us per ping, %d without reply\n",
              kRows, bare, kRows / bare, bare / kRows * 1e6, bareMissed);
  // The last figure is per cell: 60,000 round trips over 30,000 cells print as 2.00.
  std::printf("list ping: %d rows x 3 columns in %.3f s, %.0f pings/s, %.1f us per ping (%.1f us per row), "
              "%d without reply, %d not measured, %.2f window-thread round trips per cell\n",
              kRows, run, pings / run, run / pings * 1e6, run / kRows * 1e6, runMissed, unmeasured,
              marshalled / pings);
  std::printf("three bare loops side by side: %.3f s, %.2f times the bare loop, %d without reply\n",
              sideBySide, sideBySide / bare, sideMissed.load());
  std::printf("window-thread round trip: %.1f us from one thread, %.1f us each from three at once\n",
              tripUs[0], tripUs[1]);
  // The run sends three times as many echoes as the bare loop. Perfect overlap of the columns
  // would give about 1, and sweeping them one after another about 3.
  std::printf("ratio list ping / bare loop: %.2f (target at most 1.5)\n", run / bare);

  // The window is ended first so that its thread can be joined; destroying a std::thread that is
  // still joinable terminates the process. The workers are joined while the program and window
  // they use still exist.
  window.endProgram(0);
  windowThread.join();
  threads.joinAll();
  return 0;
}
