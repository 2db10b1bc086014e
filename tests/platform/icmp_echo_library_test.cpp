/*
 * Exercises IcmpEchoLibrary from address conversion up to real echoes, on loopback and through a
 * chain of two routers built in namespaces. A send needs startSockets(), then openHandle(), and
 * the handle is closed at the end; the tests follow that order and also break it on purpose. The
 * helper echo() sends one payload and reads the reply buffer back into an Echoed, which the tests
 * compare with the hop expected for its time-to-live. Where the machine permits no ICMP sockets or
 * namespaces, the tests skip.
 */
#include "platform/linux/icmp_echo_library.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/icmp_ping.h"
#include "tests/platform/router_chain.h"

namespace korvane::platform::linux_host {
namespace {

using korvane::testing::RouterChain;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kTimeoutMs = 1000;
// Used where no answer is expected and the whole time is spent waiting, hence shorter than the
// normal time-out.
constexpr std::uint32_t kSilentTimeoutMs = 300;
const Bytes kPayload(32, 'a');

// The result is in network byte order, as inet_pton() stores it, which is also the order in which
// the records carry addresses.
std::uint32_t address(const char* dotted) {
  in_addr value{};
  EXPECT_EQ(inet_pton(AF_INET, dotted, &value), 1) << dotted;
  return value.s_addr;
}

// Goes through inet_ntop() and not the library's own conversion, so a mistake there cannot hide a
// wrong address in a record.
Text dottedOf(std::uint32_t a) {
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &a, text, sizeof text);
  return text;
}

// Tells two kinds apart and names whatever is not rawOnly "datagram", which suits the loops below.
const char* kindName(EchoSockets kinds) { return kinds == EchoSockets::rawOnly ? "raw" : "datagram"; }

// One echo's outcome, read back from a reply buffer of the trace's size.
struct Echoed {
  // A start value that no single echo gives, so a result that was never filled in stands out from
  // 0 and 1.
  std::uint32_t replies = 99;
  EchoReplyRecord record;
  Bytes data;
  int elapsedMs = 0;
};

Echoed echo(IcmpEcho& icmp, IcmpHandle handle, const char* to, std::uint8_t ttl, std::uint32_t timeoutMs,
            std::size_t replySize = 287) {
  // Filled with 0xEE so that a field the library leaves unwritten does not pass for a zero. The
  // checks for address 0 or time 0 below depend on this.
  std::vector<unsigned char> reply(replySize, 0xEE);
  EchoOptions options;
  options.ttl = ttl;
  const auto start = Clock::now();
  Echoed out;
  out.replies = icmp.sendEcho(handle, address(to), kPayload, options, reply, timeoutMs);
  // Measured straight after the send, before the buffer is parsed, so it covers the wait alone.
  out.elapsedMs = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
  out.record = readEchoReply(reply);
  // The answer's data follows the record directly. A buffer shorter than the record has no such
  // place, and data then stays empty.
  if (replySize >= kEchoReplyRecordSize)
    out.data.assign(reinterpret_cast<const char*>(reply.data()) + kEchoReplyRecordSize, out.record.dataSize);
  return out;
}

TEST(IcmpEchoLibrary, DottedTextsConvertStrictlyAndWithoutSharedStorage) {
  IcmpEchoLibrary icmp;
  EXPECT_EQ(icmp.addressFromText("8.8.4.4"), address("8.8.4.4"));
  // One text for each way to be wrong: empty, a missing number, a number above 255, a trailing
  // dot, letters and a leading space.
  for (const char* bad : {"", "1.2.3", "256.1.1.1", "1.2.3.4.", "a.b.c.d", " 1.2.3.4"})
    EXPECT_EQ(icmp.addressFromText(bad), kNoAddress) << bad;
  EXPECT_EQ(icmp.addressFromText(std::string("1.2.3.4\0.5", 10)), kNoAddress);

  // Two threads converting at once each get their own text.
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  // The texts differ in length and in every number, so a buffer shared by the threads would show
  // as a mixed or cut text.
  for (const char* dotted : {"10.1.2.3", "192.168.200.254"}) {
    // dotted is captured by value because the loop variable changes while the threads run; the
    // library and the counter outlive the threads and go by reference.
    threads.emplace_back([&, dotted] {
      const std::uint32_t a = address(dotted);
      for (int i = 0; i < 20000; ++i)
        if (std::string(icmp.addressToDotted(a).data()) != dotted) ++wrong;
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_STREQ(icmp.addressToDotted(0).data(), "0.0.0.0");
  EXPECT_STREQ(icmp.addressToDotted(0xFFFFFFFFU).data(), "255.255.255.255");
}

// Lookups and handles need a start that is still owed its release, as the trace's
// order of calls relies on.
TEST(IcmpEchoLibrary, LookupsAndHandlesNeedAStartOfTheSocketLibrary) {
  IcmpEchoLibrary icmp;
  // Even a dotted address that needs no name server is refused before the first start.
  EXPECT_FALSE(icmp.hostAddress("127.0.0.1"));
  EXPECT_EQ(icmp.openHandle(), kInvalidIcmpHandle);

  ASSERT_TRUE(icmp.startSockets());
  ASSERT_TRUE(icmp.startSockets());
  // Starts are counted, so two of them need two releases before lookups stop working.
  EXPECT_EQ(icmp.starts(), 2);
  EXPECT_EQ(icmp.hostAddress("8.8.4.4"), (std::array<std::uint8_t, 4>{8, 8, 4, 4}));
  EXPECT_EQ(icmp.hostAddress("localhost"), (std::array<std::uint8_t, 4>{127, 0, 0, 1}));
  EXPECT_FALSE(icmp.hostAddress(""));
  EXPECT_FALSE(icmp.hostAddress("999.1.1.1"));
  icmp.releaseSockets();
  EXPECT_TRUE(icmp.hostAddress("8.8.4.4")) << "one start is still owed its release";
  icmp.releaseSockets();
  icmp.releaseSockets();  // one too many changes nothing
  EXPECT_EQ(icmp.starts(), 0);
  EXPECT_FALSE(icmp.hostAddress("8.8.4.4"));
  ASSERT_TRUE(icmp.startSockets());
  // Proves that the surplus release did not take the count below zero; otherwise this start would
  // bring it to 0 and not to 1.
  EXPECT_EQ(icmp.starts(), 1);
}

TEST(IcmpEchoLibrary, AnEchoToLoopbackFillsTheRecordAndEchoesThePayload) {
  IcmpEchoLibrary icmp;
  ASSERT_TRUE(icmp.startSockets());
  const IcmpHandle handle = icmp.openHandle();
  if (handle == kInvalidIcmpHandle) GTEST_SKIP() << "this machine lets the program open no ICMP socket";
  const Echoed answered = echo(icmp, handle, "127.0.0.1", 64, kTimeoutMs);
  EXPECT_EQ(answered.replies, 1u);
  EXPECT_EQ(answered.record.status, EchoStatus::success);
  EXPECT_EQ(dottedOf(answered.record.address), "127.0.0.1");
  EXPECT_LE(answered.record.roundTripTime, 50u);
  // On success the data is the payload that came back, all 32 bytes of it.
  EXPECT_EQ(answered.data, kPayload);

  // A buffer without room for the record and the echoed payload gets a failed record.
  const Echoed cramped = echo(icmp, handle, "127.0.0.1", 64, kTimeoutMs, kEchoReplyRecordSize + 31);
  // The room behind the record was 31 bytes for a payload of 32, so one byte decides.
  EXPECT_EQ(cramped.replies, 0u);
  EXPECT_EQ(cramped.record.status, EchoStatus::failed);
  // Zero, where the buffer held 0xEE, shows that a failed send still writes the record.
  EXPECT_EQ(cramped.record.address, 0u);

  icmp.closeHandle(handle);
  const Echoed closed = echo(icmp, handle, "127.0.0.1", 64, kTimeoutMs);
  EXPECT_EQ(closed.replies, 0u);
  EXPECT_EQ(closed.record.status, EchoStatus::failed);
  EXPECT_LT(closed.elapsedMs, static_cast<int>(kTimeoutMs)) << "a closed handle waited for an echo";
}

// Time-to-live 1 and 2 expire at the routers, 3 reaches the target; each answer carries
// its sender and, for the routers, our request as they quoted it.
TEST(IcmpEchoLibrary, EachTimeToLiveIsAnsweredByItsHopWithBothSocketKinds) {
  for (EchoSockets kinds : {EchoSockets::datagramOnly, EchoSockets::rawOnly}) {
    // Built anew for each socket kind, so nothing left from one round can answer in the next.
    RouterChain chain;
    if (!chain.ok()) GTEST_SKIP() << chain.problem();
    std::vector<Echoed> hops;
    // The library, its handle and its sockets are made inside the client's namespace, since a
    // socket belongs to the network namespace in which it was opened.
    ASSERT_TRUE(chain.client.inside([&] {
      IcmpEchoLibrary icmp(kinds);
      // The early returns leave hops empty, and the size check after the block reports that; an
      // assertion that returns from the lambda would not end the test.
      if (!icmp.startSockets()) return;
      const IcmpHandle handle = icmp.openHandle();
      if (handle == kInvalidIcmpHandle) return;
      for (std::uint8_t ttl = 1; ttl <= 3; ++ttl)
        hops.push_back(echo(icmp, handle, RouterChain::kTarget, ttl, kTimeoutMs));
      icmp.closeHandle(handle);
    }));
    ASSERT_EQ(hops.size(), 3u) << kindName(kinds) << ": no handle";
    // Indexed like hops: entry 0 is time-to-live 1, which expires at the first router, and entry 2
    // is the target itself.
    const char* from[] = {RouterChain::kFirstRouter, RouterChain::kSecondRouter, RouterChain::kTarget};
    const EchoStatus status[] = {EchoStatus::ttlExpired, EchoStatus::ttlExpired, EchoStatus::success};
    for (std::size_t i = 0; i < hops.size(); ++i) {
      const std::string label = std::string(kindName(kinds)) + ", ttl " + std::to_string(i + 1);
      EXPECT_EQ(hops[i].replies, 1u) << label;
      EXPECT_EQ(hops[i].record.status, status[i]) << label;
      EXPECT_EQ(dottedOf(hops[i].record.address), from[i]) << label;
      EXPECT_LT(hops[i].record.roundTripTime, kTimeoutMs) << label;
    }
    // An ICMP header has 8 bytes. The size is checked before the first byte, the message type, is
    // read; type 8 is an echo request.
    ASSERT_GE(hops[0].data.size(), 8u);
    EXPECT_EQ(static_cast<unsigned char>(hops[0].data[0]), 8u) << "the quoted request is an echo request";
    EXPECT_EQ(hops[2].data, kPayload);
  }
}

// A hop that keeps its time-exceeded to itself: the record says nobody answered and
// nothing was measured, after the whole time-out; the next hop answers as before.
TEST(IcmpEchoLibrary, ASilentRouterGivesTheRecordOfNoAnswer) {
  for (EchoSockets kinds : {EchoSockets::datagramOnly, EchoSockets::rawOnly}) {
    RouterChain chain;
    if (!chain.ok()) GTEST_SKIP() << chain.problem();
    if (!chain.silenceTimeExceeded(chain.first)) GTEST_SKIP() << chain.problem();
    std::vector<Echoed> hops;
    ASSERT_TRUE(chain.client.inside([&] {
      IcmpEchoLibrary icmp(kinds);
      icmp.startSockets();
      const IcmpHandle handle = icmp.openHandle();
      if (handle == kInvalidIcmpHandle) return;
      // Time-to-live 1 ends at the silenced router and waits out the short time-out. Time-to-live
      // 2 passes through the same router, which still forwards, and ends at the next.
      hops.push_back(echo(icmp, handle, RouterChain::kTarget, 1, kSilentTimeoutMs));
      hops.push_back(echo(icmp, handle, RouterChain::kTarget, 2, kTimeoutMs));
    }));
    ASSERT_EQ(hops.size(), 2u) << kindName(kinds) << ": no handle";
    EXPECT_EQ(hops[0].replies, 0u) << kindName(kinds);
    EXPECT_EQ(hops[0].record.status, EchoStatus::timedOut) << kindName(kinds);
    EXPECT_EQ(hops[0].record.address, 0u) << kindName(kinds);
    EXPECT_EQ(hops[0].record.roundTripTime, 0u) << kindName(kinds);
    EXPECT_EQ(hops[0].record.dataSize, 0u) << kindName(kinds);
    // Five milliseconds of slack, because the elapsed time is cut to whole milliseconds and timers
    // are not exact.
    EXPECT_GE(hops[0].elapsedMs, static_cast<int>(kSilentTimeoutMs) - 5) << kindName(kinds);
    EXPECT_EQ(hops[1].record.status, EchoStatus::ttlExpired) << kindName(kinds);
    EXPECT_EQ(dottedOf(hops[1].record.address), RouterChain::kSecondRouter) << kindName(kinds);
  }
}

// Echoes with a time-to-live on several handles and pings of the ping service, all at
// once through the same routers: an answer taken by the wrong echo shows as a hop of the
// wrong router, a silent host that answered or a ping that got nothing.
TEST(IcmpEchoLibrary, EchoesAndPingsAtOnceEachTakeTheirOwnAnswer) {
  for (EchoSockets kinds : {EchoSockets::datagramOnly, EchoSockets::rawOnly}) {
    RouterChain chain;
    if (!chain.ok()) GTEST_SKIP() << chain.problem();
    constexpr int kRounds = 40;
    // Counted by several threads at once, hence atomic. Lost and wrong answers are kept apart, as
    // they point to different faults: one echo got nothing, the other took a foreign answer.
    std::atomic<int> wrongHops{0}, lostHops{0}, wrongPings{0};
    ASSERT_TRUE(chain.client.inside([&] {
      IcmpEchoLibrary icmp(kinds);
      IcmpPingService ping(kinds);
      icmp.startSockets();
      std::vector<std::thread> threads;
      for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&] {
          // One handle per thread, while the library object is shared by the three of them. New
          // threads inherit the namespace of the thread that creates them, so they stay behind the
          // same routers.
          const IcmpHandle handle = icmp.openHandle();
          const char* from[] = {RouterChain::kFirstRouter, RouterChain::kSecondRouter, RouterChain::kTarget};
          for (int r = 0; r < kRounds; ++r) {
            // Runs 1, 2, 3, 1 and so on, so neighbouring echoes of a thread expect different
            // senders, and from[ttl - 1] names the right one.
            const std::uint8_t ttl = static_cast<std::uint8_t>(1 + r % 3);
            const Echoed hop = echo(icmp, handle, RouterChain::kTarget, ttl, kTimeoutMs);
            if (hop.replies != 1) ++lostHops;
            else if (dottedOf(hop.record.address) != from[ttl - 1]) ++wrongHops;
          }
          icmp.closeHandle(handle);
        });
      }
      for (const char* host : {RouterChain::kTarget, RouterChain::kSecondRouter, RouterChain::kSilentHost}) {
        threads.emplace_back([&, host] {
          const bool silent = std::string(host) == RouterChain::kSilentHost;
          // A silent ping costs its whole 200 ms, so three rounds take about 600 ms. The
          // comparison below counts both mistakes: a silent host that answered and a live host
          // that did not.
          for (int r = 0; r < (silent ? 3 : kRounds); ++r)
            if ((ping.core_ping(host, silent ? 200 : 1000) >= 0) == silent) ++wrongPings;
        });
      }
      // Joined inside the block, as the threads use the library, the ping service and the counters
      // by reference.
      for (auto& t : threads) t.join();
    }));
    EXPECT_EQ(lostHops, 0) << kindName(kinds);
    EXPECT_EQ(wrongHops, 0) << kindName(kinds);
    EXPECT_EQ(wrongPings, 0) << kindName(kinds);
  }
}

}  // namespace
}  // namespace korvane::platform::linux_host
