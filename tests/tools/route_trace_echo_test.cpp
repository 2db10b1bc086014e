/*
 * Tests the host lookup, the address texts and the sending of a single echo against the scripted
 * echo layer, with a message box double that records what would be shown. The lookup tests check
 * the result, the boxes and the balance of library starts. The echo test looks both ways: at what
 * the row filler receives and at what the layer was sent.
 */
#include "tools/route_trace_echo.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "tests/support/scripted_icmp.h"

namespace korvane::tools {
namespace {

using testing::ScriptedIcmpEcho;

struct Box {
  Text text;
  Text title;
  bool operator==(const Box&) const = default;
};

class RecordedBoxes final : public platform::MessageBoxes {
 public:
  // Answers at once, so a box never stops the test. The lock covers the recording only; shown is
  // read directly after the call under test has returned.
  platform::Answer show(const Text& text, const Text& title, platform::Buttons) override {
    std::lock_guard lock(mutex_);
    shown.push_back({text, title});
    return platform::Answer::Ok;
  }
  std::vector<Box> shown;

 private:
  std::mutex mutex_;
};

// The -1 defaults match no expected value, so a row filler that was never called is noticed.
struct Filled {
  int hop = -1;
  std::int32_t ms = -1;
  Text address;
};

TEST(ResolveHostToIp, GivesTheFirstAddressOrOneBoxAndAlwaysReleasesTheLibrary) {
  struct Case {
    Text host;
    Text result;
    std::vector<Box> boxes;
  };
  const std::vector<Case> cases = {
      {"8.8.4.4", "8.8.4.4", {}},
      {"trace.test", "10.20.30.40", {}},
      {"0.0.0.0", "0.0.0.0", {}},
      {"nowhere.test", "", {{"Kein Host gefunden.", "信息："}}},
      {"", "", {{"Kein Host gefunden.", "信息："}}},
      {"1.2.3", "", {{"Kein Host gefunden.", "信息："}}},
  };
  for (const Case& c : cases) {
    ScriptedIcmpEcho icmp;
    icmp.setHost("trace.test", "10.20.30.40");
    RecordedBoxes boxes;
    EXPECT_EQ(resolveHostToIp(icmp, boxes, c.host), c.result) << c.host;
    EXPECT_EQ(boxes.shown, c.boxes) << c.host;
    // Zero means one release for each start, after a failed lookup too; a missing release would
    // leave 1 and a doubled one -1.
    EXPECT_EQ(icmp.startsOwed(), 0) << c.host;
  }
}

TEST(ResolveHostToIp, ALibraryThatDoesNotStartIsSaidSoAndLooksNothingUp) {
  ScriptedIcmpEcho icmp;
  icmp.setStartFails(true);
  RecordedBoxes boxes;
  EXPECT_EQ(resolveHostToIp(icmp, boxes, "8.8.4.4"), "");
  EXPECT_EQ(boxes.shown, (std::vector<Box>{{"Winsock.dll konnte nicht initialisiert werden.", "信息："}}));
  EXPECT_TRUE(icmp.lookups().empty());
  EXPECT_FALSE(startWinsock(icmp));
}

TEST(AddressTexts, DottedFormsAndZeroTerminatedCopies) {
  ScriptedIcmpEcho icmp;
  EXPECT_EQ(addressToText(icmp, icmp.addressFromText("192.168.1.254")), "192.168.1.254");
  EXPECT_EQ(addressToText(icmp, 0), "0.0.0.0");
  // The literal goes on behind its zero byte, and the copy has to stop there.
  EXPECT_EQ(cStringToText("10.0.0.1\0garbage"), "10.0.0.1");
  EXPECT_EQ(cStringToText(""), "");
}

// The echo as the trace sends it, and what its row filler is handed for each outcome.
TEST(SendEchoWithTtl, SendsThirtyTwoLettersAndHandsTheBufferToTheRowFiller) {
  struct Case {
    const char* name;
    ScriptedIcmpEcho::Hop hop;
    int result;
    Filled filled;
  };
  const std::vector<Case> cases = {
      {"a router", {"10.0.0.1", 12}, 0, {4, 12, "10.0.0.1"}},
      {"the target", {"10.0.0.9", 1500}, 0, {4, 1500, "10.0.0.9"}},
      {"nobody", {"", 0}, 1, {4, 0, "0.0.0.0"}},
      {"two replies", {"10.0.0.9", 3, 2}, 1, {4, 3, "10.0.0.9"}},
  };
  for (const Case& c : cases) {
    ScriptedIcmpEcho icmp;
    // The case's hop is the fourth, matching the ttl of 4 below. The three before it have other
    // addresses, so a ttl off by one would show.
    icmp.setRoute("10.0.0.9", {{"10.0.0.5", 1}, {"10.0.0.6", 2}, {"10.0.0.7", 3}, c.hop});
    // Without a start, openHandle() gives the invalid handle and the echo would go unanswered.
    ASSERT_TRUE(icmp.startSockets());
    const platform::IcmpHandle handle = icmp.openHandle();
    EchoReplyBuffer reply{};
    platform::EchoOptions options;
    options.ttl = 4;
    Filled filled;
    const EchoHop hop = sendEchoWithTtl(icmp, handle, icmp.addressFromText("10.0.0.9"), kTracePayloadLength, reply,
                                        options, [&](std::uint8_t ttl, std::int32_t ms, const Text& address) {
                                          filled = {ttl, ms, address};
                                          // The prefix proves that replyAddress is what the filler
                                          // returned and not the address read from the buffer.
                                          return Text("shown ") + address;
                                        });
    EXPECT_EQ(hop.result, c.result) << c.name;
    EXPECT_EQ(hop.replyAddress, "shown " + c.filled.address) << c.name;
    EXPECT_EQ(filled.hop, c.filled.hop) << c.name;
    EXPECT_EQ(filled.ms, c.filled.ms) << c.name;
    EXPECT_EQ(filled.address, c.filled.address) << c.name;
    const auto echoes = icmp.echoes();
    ASSERT_EQ(echoes.size(), 1u) << c.name;
    EXPECT_EQ(echoes[0].payload, Bytes(32, 'a')) << c.name;
    EXPECT_EQ(echoes[0].replySize, 287u) << c.name;
    EXPECT_EQ(echoes[0].timeoutMs, 2400u) << c.name;
    EXPECT_EQ(echoes[0].options.ttl, 4) << c.name;
    EXPECT_EQ(echoes[0].options.typeOfService + echoes[0].options.flags + echoes[0].options.optionsSize, 0)
        << c.name << ": no IP options";
  }
}

}  // namespace
}  // namespace korvane::tools
