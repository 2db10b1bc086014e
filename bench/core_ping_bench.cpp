/*
 * Times core_ping on loopback from one thread and then from three at once over one shared service,
 * to show what concurrent callers cost each other. Without ICMP sockets it prints a notice and
 * still returns 0.
 */
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/linux/icmp_ping.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCallsPerThread = 2000;

struct Figures {
  double wallUs = 0;
  int withoutReply = 0;
};

// `threads` threads at once, each making kCallsPerThread pings of loopback.
Figures pingLoopback(korvane::platform::PingService& ping, int threads) {
  // One slot per thread, so the counts need no lock; they are summed only after every join.
  std::vector<int> failed(threads, 0);
  const auto start = Clock::now();
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < kCallsPerThread; ++i)
        if (ping.core_ping("127.0.0.1", 2000) < 0) ++failed[t];
    });
  }
  for (auto& worker : workers) worker.join();
  Figures figures;
  figures.wallUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  for (int f : failed) figures.withoutReply += f;
  return figures;
}

}  // namespace

int main() {
  korvane::platform::linux_host::IcmpPingService ping;
  if (!ping.echoesAllowed()) {
    std::printf("core_ping: no ICMP socket can be opened on this machine\n");
    return 0;
  }
  for (int threads : {1, 3}) {
    const Figures f = pingLoopback(ping, threads);
    // With three threads and 600,000 us of wall time, this prints 300 us per call on each thread
    // and 100 us overall.
    std::printf(
        "core_ping 127.0.0.1, %d thread(s) x %d calls: %.1f us per call on each thread, "
        "%.1f us per call overall, %d without reply\n",
        threads, kCallsPerThread, f.wallUs / kCallsPerThread,
        f.wallUs / (kCallsPerThread * threads), f.withoutReply);
  }
  return 0;
}
