#pragma once

#include "platform/icmp_echo.h"
#include "platform/network.h"

namespace korvane {

// Services this build does not have yet; each answers as an unreachable network would.
class OfflineNetworkTest final : public platform::NetworkTest {
 public:
  bool online() override { return false; }
};

class UnavailableIcmpEcho final : public platform::IcmpEcho {
 public:
  bool available() override { return false; }
  platform::EchoReply sendEcho(std::uint32_t, std::uint8_t, const Bytes&, int) override { return {}; }
};

}  // namespace korvane
