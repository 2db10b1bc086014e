#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/linux/icmp_sockets.h"
#include "platform/network.h"

namespace korvane::platform::linux_host {

// One socket per pinging thread, kept for the thread's life, so that any number of
// threads can ping at once; each echo carries its own sequence number and token and
// takes only the reply that bears them. Opening and closing a raw socket for every echo
// was seen to lose about one loopback reply in 60,000 under three pinging threads.
class IcmpPingService final : public PingService {
 public:
  explicit IcmpPingService(EchoSockets sockets = EchoSockets::datagramThenRaw);

  int core_ping(const Text& host, int timeoutMs) override;
  bool echoesAllowed() override;

 private:
  const EchoSockets sockets_;
  const std::uint64_t tokenBase_;
  std::once_flag probed_;
  std::atomic<bool> allowed_{false};
};

}  // namespace korvane::platform::linux_host
