#pragma once

#include "platform/linux/curl_http.h"
#include "platform/linux/icmp_echo_library.h"
#include "platform/linux/icmp_ping.h"
#include "platform/linux/name_resolver.h"
#include "tests/support/program_harness.h"

namespace korvane::testing {

// The real echoes, pings, names and web requests, made before the program that uses them.
struct RealNetwork {
  explicit RealNetwork(platform::linux_host::EchoSockets kinds)
      : echo(kinds), realPing(kinds), web(platform::HttpLimits{2'000, 5'000, 4 * 1024 * 1024}) {}

  platform::linux_host::IcmpEchoLibrary echo;
  platform::linux_host::IcmpPingService realPing;
  platform::linux_host::GetaddrinfoResolver realResolver;
  platform::linux_host::CurlHttpClient web;
};

// A whole program on the headless window whose echoes, pings, names and web requests are
// real, for tests that build their own network. Everything it starts runs in the network
// namespace of the thread that made it.
class RealNetworkHarness : private RealNetwork, public ProgramHarness {
 public:
  explicit RealNetworkHarness(platform::linux_host::EchoSockets kinds)
      : RealNetwork(kinds), ProgramHarness(RealServices{&web, &realPing, &realResolver, &echo}) {}
};

}  // namespace korvane::testing
