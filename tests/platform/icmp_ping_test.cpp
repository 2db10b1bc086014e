/*
 * Checks IcmpPingService against loopback, silent hosts, refusing routers and bad host texts, with
 * datagram and raw ICMP sockets. core_ping() gives a round trip in milliseconds or -1, and
 * timedPing() adds how long the caller was kept, which separates a quick refusal from a time-out.
 * Tests that depend on kernel settings build a ScratchNamespace, set its sysctls first and create
 * the service inside it, then compare the results outside. pingTogether() adds load from several
 * threads, to show that replies are not swapped between echoes.
 */
#include "platform/linux/icmp_ping.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/scratch_namespace.h"

namespace korvane::platform::linux_host {
namespace {

using korvane::testing::ScratchNamespace;
using Clock = std::chrono::steady_clock;

constexpr int kTimeoutMs = 1000;
// Waited out in full by pings that get no answer, so it is kept short.
constexpr int kSilentTimeoutMs = 300;
constexpr const char* kSilentHost = "10.200.0.2";
constexpr const char* kRouter = "10.200.1.2";

int elapsedMs(Clock::time_point since) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

const char* kindName(EchoSockets kinds) {
  // There is no default label, so a compiler can warn when a kind is added and not named here.
  switch (kinds) {
    case EchoSockets::datagramThenRaw: return "datagram then raw";
    case EchoSockets::datagramOnly: return "datagram only";
    case EchoSockets::rawOnly: return "raw only";
  }
  return "?";
}

// Capabilities belong to the thread, so this takes raw sockets from the caller alone.
bool dropRawSocketsForThisThread() {
  // A process id of 0 means the calling thread. Version 3 of the interface spreads the
  // capabilities over two 32-bit words, which is why data is an array.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  // The present sets are read first, so that writing them back changes one bit and keeps the rest.
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  // CAP_NET_RAW is number 13, so this clears bit 13 of word 0. The effective set is the one the
  // kernel checks when a raw socket is opened; the permitted set stays as it was.
  data[CAP_TO_INDEX(CAP_NET_RAW)].effective &= ~CAP_TO_MASK(CAP_NET_RAW);
  return ::syscall(SYS_capset, &header, data) == 0;
}

struct Outcome {
  // -2 means that no ping was made, which keeps it apart from the -1 that core_ping() gives for no
  // answer.
  int ms = -2;
  int elapsed = 0;
};

// One counter of the "Icmp:" lines of the calling thread's namespace, -1 when unknown.
long icmpCounter(const std::string& name) {
  // thread-self and not self: the latter shows the namespace of the main thread, while the caller
  // may have entered another one.
  std::ifstream snmp("/proc/thread-self/net/snmp");
  std::string names, values;
  // The file comes in pairs of lines, field names first and their values below, so two lines are
  // taken at a time.
  while (std::getline(snmp, names) && std::getline(snmp, values)) {
    // The colon and space in the prefix keep out the "IcmpMsg:" lines. Six characters are then cut
    // from both lines.
    if (names.rfind("Icmp: ", 0) != 0) continue;
    std::istringstream n(names.substr(6)), v(values.substr(6));
    std::string field;
    long value = -1;
    // Both lines advance in step, so value belongs to field. When either runs out, the name was
    // not found and the search goes on.
    while (n >> field && v >> value)
      if (field == name) return value;
  }
  return -1;
}

// The clock covers the lookup of the host as well as the echo, so a slow lookup shows up in
// elapsed too.
Outcome timedPing(PingService& ping, const std::string& host, int timeoutMs) {
  const auto start = Clock::now();
  Outcome outcome;
  outcome.ms = ping.core_ping(host, timeoutMs);
  outcome.elapsed = elapsedMs(start);
  return outcome;
}

// Pings from `threads` threads at once, each `rounds` times, and gives every result.
std::vector<int> pingTogether(PingService& ping, const std::vector<std::string>& hostOfThread,
                              int rounds, int timeoutMs) {
  // One slot per ping, grouped by thread: with 3 rounds thread 2 writes slots 6 to 8. No slot has
  // two writers, so no lock is needed, and a slot left at -2 was never pinged.
  std::vector<int> results(hostOfThread.size() * rounds, -2);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < hostOfThread.size(); ++t) {
    threads.emplace_back([&, t] {
      // A starting gate: each thread reports in and spins until the last one has, so the pings
      // really overlap.
      ready.fetch_add(1);
      while (ready.load() < static_cast<int>(hostOfThread.size())) std::this_thread::yield();
      for (int r = 0; r < rounds; ++r)
        results[t * rounds + r] = ping.core_ping(hostOfThread[t], timeoutMs);
    });
  }
  // The joins make the slots written by the threads visible to the caller, and must come before
  // the vector is returned.
  for (auto& thread : threads) thread.join();
  return results;
}

TEST(IcmpPing, LoopbackAddressesAnswerAtOnce) {
  IcmpPingService ping;
  if (!ping.echoesAllowed()) GTEST_SKIP() << "this machine lets the program open no ICMP socket";
  for (const char* host : {"127.0.0.1", "127.1.2.3", "127.255.255.254"}) {
    const int ms = ping.core_ping(host, kTimeoutMs);
    EXPECT_GE(ms, 0) << host;
    EXPECT_LE(ms, 50) << host;
  }
}

TEST(IcmpPing, UnusableHostTextsGiveMinusOneWithoutWaiting) {
  IcmpPingService ping;
  const std::string longText(10 * 1024, 'a');
  const std::string embeddedZero("127.0.0.1\0.5", 12);
  // None of these may be looked up by name: they are malformed addresses or too long.
  const std::vector<std::string> hosts = {"",         "1.2.3",      "999.1.1.1",  "1.2.3.4.5",
                                          "01.2.3.4", "127.0.0.1.", "256.0.0.1",  ".",
                                          longText,   embeddedZero, "127.0.0.1..", "..."};
  for (const auto& host : hosts) {
    const Outcome outcome = timedPing(ping, host, 3000);
    // Cut to 40 characters, since one of the texts is 10 KiB long.
    EXPECT_EQ(outcome.ms, -1) << host.substr(0, 40);
    EXPECT_LT(outcome.elapsed, 3000) << host.substr(0, 40) << " waited for an echo";
  }
}

TEST(IcmpPing, ManyPingsAtOnceEachTakeTheirOwnReply) {
  IcmpPingService ping;
  if (!ping.echoesAllowed()) GTEST_SKIP() << "this machine lets the program open no ICMP socket";
  // Each address appears twice, so the sender's address alone cannot tell whose reply it is. With
  // 8 rounds this makes 64 pings.
  const std::vector<std::string> hosts = {"127.0.0.1", "127.0.0.2", "127.0.0.3", "127.0.0.4",
                                          "127.0.0.1", "127.0.0.2", "127.0.0.3", "127.0.0.4"};
  const auto results = pingTogether(ping, hosts, 8, kTimeoutMs);
  for (std::size_t i = 0; i < results.size(); ++i) EXPECT_GE(results[i], 0) << "ping " << i;
}

TEST(IcmpPing, SilentAddressGivesMinusOneAfterTheTimeOut) {
  for (EchoSockets kinds : {EchoSockets::datagramOnly, EchoSockets::rawOnly}) {
    ScratchNamespace ns;
    if (!ns.ok()) GTEST_SKIP() << ns.problem();
    // Opens datagram ICMP sockets to all group ids. Without it the datagram round could fail for
    // lack of a socket and give the same -1 as silence.
    if (!ns.sysctl("net.ipv4.ping_group_range", "0 2147483647")) GTEST_SKIP() << ns.problem();
    ASSERT_TRUE(ns.addSilentNeighbour());
    Outcome outcome;
    ASSERT_TRUE(ns.inside([&] {
      // Made inside the namespace, so that its sockets are opened there and not in the network of
      // the machine.
      IcmpPingService ping(kinds);
      outcome = timedPing(ping, kSilentHost, kSilentTimeoutMs);
    }));
    EXPECT_EQ(outcome.ms, -1) << kindName(kinds);
    // The lower bound proves that the ping waited and did not fail early; the upper one leaves
    // half a second for a busy machine.
    EXPECT_GE(outcome.elapsed, kSilentTimeoutMs - 5) << kindName(kinds);
    EXPECT_LT(outcome.elapsed, kSilentTimeoutMs + 500) << kindName(kinds);
  }
}

// Silent and answering targets pinged side by side: a reply taken by the wrong echo
// would show as a silent target that answered.
TEST(IcmpPing, RepliesNeverReachAnotherThreadsEcho) {
  for (EchoSockets kinds : {EchoSockets::datagramOnly, EchoSockets::rawOnly}) {
    ScratchNamespace ns;
    if (!ns.ok()) GTEST_SKIP() << ns.problem();
    if (!ns.sysctl("net.ipv4.ping_group_range", "0 2147483647")) GTEST_SKIP() << ns.problem();
    ASSERT_TRUE(ns.addSilentNeighbour());
    const std::vector<std::string> hosts = {kSilentHost, "127.0.0.1",  kSilentHost, "10.200.0.1",
                                            kSilentHost, "127.0.0.1",  kSilentHost, "10.200.0.1"};
    std::vector<int> results;
    ASSERT_TRUE(ns.inside([&] {
      IcmpPingService ping(kinds);
      results = pingTogether(ping, hosts, 3, kSilentTimeoutMs);
    }));
    ASSERT_EQ(results.size(), hosts.size() * 3);
    for (std::size_t i = 0; i < results.size(); ++i) {
      // Results are grouped by thread with 3 rounds each, so i / 3 gives the host: results 3 to 5
      // belong to hosts[1]. Change the divisor together with the rounds above.
      if (hosts[i / 3] == kSilentHost)
        EXPECT_EQ(results[i], -1) << kindName(kinds) << ", ping " << i;
      else
        EXPECT_GE(results[i], 0) << kindName(kinds) << ", ping " << i << " of " << hosts[i / 3];
    }
  }
}

// A router answers an echo it cannot forward with a destination-unreachable that quotes
// the whole echo, its identifier, sequence and token included; only a reply answers.
TEST(IcmpPing, DestinationUnreachableIsNoAnswer) {
  struct Case {
    const char* route;
    const char* host;
  };
  const Case cases[] = {{"unreachable", "10.200.9.9"}, {"prohibit", "10.200.9.10"}};
  for (EchoSockets kinds : {EchoSockets::datagramOnly, EchoSockets::rawOnly}) {
    ScratchNamespace ns;
    ScratchNamespace router;
    if (!ns.ok()) GTEST_SKIP() << ns.problem();
    if (!router.ok()) GTEST_SKIP() << router.problem();
    if (!ns.sysctl("net.ipv4.ping_group_range", "0 2147483647")) GTEST_SKIP() << ns.problem();
    // Without forwarding the router would not look up a route for foreign addresses, and the
    // refusing routes added below would go unused.
    if (!router.sysctl("net.ipv4.ip_forward", "1")) GTEST_SKIP() << router.problem();
    ASSERT_TRUE(ns.addRouter(router));
    for (const Case& c : cases)
      ASSERT_TRUE(router.ip(std::string("route add ") + c.route + " " + c.host + "/32")) << c.route;
    std::vector<int> results;
    std::vector<long> unreachables;
    int afterwards = -2;
    ASSERT_TRUE(ns.inside([&] {
      IcmpPingService ping(kinds);
      for (const Case& c : cases) {
        // Taken around a single ping, so the difference belongs to that ping. An unknown counter
        // gives -1 both times, hence a difference of 0, which fails the check for 1.
        const long before = icmpCounter("InDestUnreachs");
        results.push_back(ping.core_ping(c.host, kSilentTimeoutMs));
        unreachables.push_back(icmpCounter("InDestUnreachs") - before);
      }
      // Shows that the path and the service still work after the refusals, so the -1 results do
      // not come from a broken link.
      afterwards = ping.core_ping(kRouter, kTimeoutMs);
    }));
    ASSERT_EQ(results.size(), std::size(cases));
    for (std::size_t i = 0; i < results.size(); ++i) {
      const std::string label = std::string(kindName(kinds)) + ", " + cases[i].route;
      // Without this a ping that was merely lost would give -1 as well and the test would prove
      // nothing.
      EXPECT_EQ(unreachables[i], 1) << label << ": the router sent no destination-unreachable";
      EXPECT_EQ(results[i], -1) << label;
    }
    EXPECT_GE(afterwards, 0) << kindName(kinds) << ": the router's own echo after the refusals";
  }
}

TEST(IcmpPing, SocketKindsFollowPingGroupRange) {
  struct Case {
    const char* groupRange;
    EchoSockets kinds;
    bool allowed;
  };
  // The range "1 0" is empty, so no group may open datagram ICMP sockets. Raw sockets do not
  // depend on it, so datagramThenRaw stays allowed in both settings, while datagramOnly follows
  // the range.
  const Case cases[] = {
      {"0 2147483647", EchoSockets::datagramOnly, true},
      {"0 2147483647", EchoSockets::datagramThenRaw, true},
      {"1 0", EchoSockets::datagramOnly, false},
      {"1 0", EchoSockets::rawOnly, true},
      {"1 0", EchoSockets::datagramThenRaw, true},
  };
  for (const Case& c : cases) {
    ScratchNamespace ns;
    if (!ns.ok()) GTEST_SKIP() << ns.problem();
    if (!ns.sysctl("net.ipv4.ping_group_range", c.groupRange)) GTEST_SKIP() << ns.problem();
    bool allowed = false;
    int ms = -2;
    ASSERT_TRUE(ns.inside([&] {
      IcmpPingService ping(c.kinds);
      // Asked before the ping, and compared with its result: where no socket is allowed,
      // core_ping() has to give -1 too.
      allowed = ping.echoesAllowed();
      ms = ping.core_ping("127.0.0.1", kTimeoutMs);
    }));
    const std::string label = std::string(c.groupRange) + ", " + kindName(c.kinds);
    EXPECT_EQ(allowed, c.allowed) << label;
    if (c.allowed) {
      EXPECT_GE(ms, 0) << label;
      EXPECT_LE(ms, 50) << label;
    } else {
      EXPECT_EQ(ms, -1) << label;
    }
  }
}

TEST(IcmpPing, NoSocketAtAllIsReportedAndGivesMinusOne) {
  ScratchNamespace ns;
  if (!ns.ok()) GTEST_SKIP() << ns.problem();
  // Half of the setup: this closes the datagram kind, and dropping the capability below closes the
  // raw kind. Either alone would leave one way to send.
  if (!ns.sysctl("net.ipv4.ping_group_range", "1 0")) GTEST_SKIP() << ns.problem();
  bool dropped = false;
  // Starts as true, so the expected false must come from the service.
  bool allowed = true;
  int ms = -2;
  ASSERT_TRUE(ns.inside([&] {
    // Done before the service exists, since a raw socket that is already open keeps working
    // without the capability.
    dropped = dropRawSocketsForThisThread();
    if (!dropped) return;
    IcmpPingService ping;
    allowed = ping.echoesAllowed();
    ms = ping.core_ping("127.0.0.1", kTimeoutMs);
  }));
  if (!dropped) GTEST_SKIP() << "cannot drop CAP_NET_RAW from a thread";
  EXPECT_FALSE(allowed);
  EXPECT_EQ(ms, -1);
}

// Inside the namespace a name that /etc/hosts lacks cannot reach a name server.
TEST(IcmpPing, NamesAreResolvedToTheirFirstAddress) {
  ScratchNamespace ns;
  if (!ns.ok()) GTEST_SKIP() << ns.problem();
  if (!ns.sysctl("net.ipv4.ping_group_range", "0 2147483647")) GTEST_SKIP() << ns.problem();
  Outcome localhost, unknown;
  ASSERT_TRUE(ns.inside([&] {
    IcmpPingService ping;
    // A live target reached by name proves that the lookup's result is used; the unknown name next
    // to it has to end at the lookup, well before its 3000 ms.
    localhost = timedPing(ping, "localhost", kTimeoutMs);
    unknown = timedPing(ping, "not-a-host", 3000);
  }));
  EXPECT_GE(localhost.ms, 0);
  EXPECT_LE(localhost.ms, 50);
  EXPECT_EQ(unknown.ms, -1);
  EXPECT_LT(unknown.elapsed, 3000) << "waited for an echo to a host without an address";
}

}  // namespace
}  // namespace korvane::platform::linux_host
