#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "platform/platform.h"
#include "tests/support/call_gate.h"

namespace korvane::testing {

// A ping service that answers from a table. While held, every ping waits for release()
// or for the test's end, which makes a run's progress controllable row by row. A reply
// set above the caller's time-out comes too late and counts as none.
class ScriptedPing final : public platform::PingService {
 public:
  int core_ping(const Text& host, int timeoutMs) override;

  void setReply(const Text& host, int ms);
  void setDefault(int ms);
  void hold() { gate_.hold(); }
  // Lets `count` held pings through (all of them with a negative count).
  void release(int count = -1) { gate_.release(count); }
  // Lets the held ping that was made `index`-th (from 0, in the order of calls()) through.
  void releaseCall(std::size_t index) { gate_.releaseCall(index); }
  // What echoesAllowed() answers; true unless set.
  void setEchoesAllowed(bool allowed);
  bool echoesAllowed() override;
  void shutdown() { gate_.shutdown(); }
  std::vector<Text> calls() const { return gate_.calls(); }
  std::size_t waiting() const { return gate_.waiting(); }

 private:
  CallGate gate_;
  mutable std::mutex mutex_;
  std::map<Text, int> replies_;
  int default_ = -1;
  bool echoesAllowed_ = true;
};

class ScriptedResolver final : public platform::NameResolver {
 public:
  Text resolveIpv4(const Text& host) override;
  void set(const Text& host, const Text& address);

 private:
  std::mutex mutex_;
  std::map<Text, Text> table_;
};

// Web replies from a table ("" for a URL it lacks). While held, every request waits for
// release() or the test's end, as a slow server would keep it.
class ScriptedHttp final : public platform::HttpClient {
 public:
  Bytes get(const Text& url) override;
  void set(const Text& url, const Bytes& body);
  void hold() { gate_.hold(); }
  // Lets `count` held requests through (all of them with a negative count).
  void release(int count = -1) { gate_.release(count); }
  void shutdown() { gate_.shutdown(); }
  std::vector<Text> requests() const { return gate_.calls(); }
  std::size_t waiting() const { return gate_.waiting(); }

 private:
  CallGate gate_;
  mutable std::mutex mutex_;
  std::map<Text, Bytes> bodies_;
};

class FixedNetworkTest final : public platform::NetworkTest {
 public:
  bool online() override { return online_; }
  bool online_ = false;
};

class NoRegex final : public platform::RegexEngine {
 public:
  std::unique_ptr<platform::CompiledPattern> compile(const Text&) override { return nullptr; }
};

// A machine where no ICMP handle opens and no host has an address.
class NoIcmpEcho final : public platform::IcmpEcho {
 public:
  bool startSockets() override { return true; }
  void releaseSockets() override {}
  std::optional<std::array<std::uint8_t, 4>> hostAddress(const Text&) override { return std::nullopt; }
  std::uint32_t addressFromText(const Text&) override { return platform::kNoAddress; }
  platform::DottedAddress addressToDotted(std::uint32_t) override { return {'0', '.', '0', '.', '0', '.', '0'}; }
  platform::IcmpHandle openHandle() override { return platform::kInvalidIcmpHandle; }
  void closeHandle(platform::IcmpHandle) override {}
  std::uint32_t sendEcho(platform::IcmpHandle, std::uint32_t, const Bytes&, const platform::EchoOptions&,
                         std::span<unsigned char> reply, std::uint32_t) override {
    platform::writeEchoReply(reply, {});
    return 0;
  }
};

}  // namespace korvane::testing
