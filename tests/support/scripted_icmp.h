#pragma once

#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/icmp_echo.h"
#include "tests/support/call_gate.h"

namespace korvane::testing {

// An echo layer that answers from a table of routes at once, so a trace of 30 silent
// hops takes no 72 seconds. While held, every echo and every handle's close waits at the
// gate for release() or the test's end, which lets a test step a trace hop by hop.
class ScriptedIcmpEcho final : public platform::IcmpEcho {
 public:
  // Who answers one echo: "" for nobody (the record of a time-out), the destination for an
  // echo reply, any other address for a router's time-exceeded.
  struct Hop {
    Text address;
    std::uint32_t ms = 0;
    std::uint32_t replies = 1;  // what the echo reports when somebody answers
  };
  // One echo as the layer got it.
  struct Echo {
    Text destination;
    Bytes payload;
    platform::EchoOptions options;
    std::size_t replySize = 0;
    std::uint32_t timeoutMs = 0;
  };

  bool startSockets() override;
  void releaseSockets() override;
  std::optional<std::array<std::uint8_t, 4>> hostAddress(const Text& host) override;
  std::uint32_t addressFromText(const Text& dotted) override;
  platform::DottedAddress addressToDotted(std::uint32_t address) override;
  platform::IcmpHandle openHandle() override;
  void closeHandle(platform::IcmpHandle handle) override;
  std::uint32_t sendEcho(platform::IcmpHandle handle, std::uint32_t destination, const Bytes& payload,
                         const platform::EchoOptions& options, std::span<unsigned char> reply,
                         std::uint32_t timeoutMs) override;

  // Echoes to `destination` with the time-to-live k are answered by hops[k - 1]; a
  // time-to-live beyond the list goes unanswered.
  void setRoute(const Text& destination, std::vector<Hop> hops);
  // A name's address; a dotted text is its own address without an entry.
  void setHost(const Text& name, const Text& address);
  void setStartFails(bool fails);
  void setOpenFails(bool fails);

  void hold() { gate_.hold(); }
  void release(int count = -1) { gate_.release(count); }
  void releaseCall(std::size_t index) { gate_.releaseCall(index); }
  void shutdown() { gate_.shutdown(); }
  // Every echo ("echo <destination> <ttl>") and close ("close") in order, also those
  // still held.
  std::vector<Text> calls() const { return gate_.calls(); }
  std::size_t waiting() const { return gate_.waiting(); }

  std::vector<Echo> echoes() const;
  std::vector<Text> lookups() const;
  // Starts of the socket library not released yet, and handles not closed yet.
  int startsOwed() const;
  int handlesOpen() const;

 private:
  Hop answerOf(const Text& destination, std::uint8_t ttl) const;

  CallGate gate_;
  mutable std::mutex mutex_;
  std::map<Text, std::vector<Hop>> routes_;
  std::map<Text, Text> hosts_;
  std::vector<Echo> echoes_;
  std::vector<Text> lookups_;
  std::set<platform::IcmpHandle> handles_;
  platform::IcmpHandle lastHandle_ = 0;
  int starts_ = 0;
  bool startFails_ = false;
  bool openFails_ = false;
};

}  // namespace korvane::testing
