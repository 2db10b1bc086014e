#pragma once

#include <thread>

#include "app/program.h"
#include "platform/headless/headless_window.h"
#include "platform/linux/curl_http.h"
#include "platform/linux/icmp_echo_library.h"
#include "platform/linux/icmp_ping.h"
#include "platform/linux/name_resolver.h"
#include "tests/support/program_services.h"

namespace korvane::testing {

// A whole program on the headless window whose echoes, pings, names and web requests are
// real, for tests that build their own network. Everything it starts runs in the network
// namespace of the thread that made it.
class RealNetworkHarness : public ProgramServices {
 public:
  explicit RealNetworkHarness(platform::linux_host::EchoSockets kinds);
  ~RealNetworkHarness();

  void start();
  platform::headless::HeadlessWindow& ui() { return window; }

  platform::linux_host::IcmpEchoLibrary echo;
  platform::linux_host::IcmpPingService realPing;
  platform::linux_host::GetaddrinfoResolver realResolver;
  platform::linux_host::CurlHttpClient web;
  platform::headless::HeadlessWindow window;
  platform::Platform platform;
  app::Program program;

 private:
  platform::FaultReport failOnFault();
  std::thread windowThread_;
};

}  // namespace korvane::testing
