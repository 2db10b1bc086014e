#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/icmp_echo.h"
#include "platform/linux/icmp_sockets.h"

namespace korvane::platform::linux_host {

// What answered one echo: the record of the reply buffer, and the data that follows it
// there (the echoed payload, or the quoted request of an ICMP error).
struct TtlAnswer {
  EchoReplyRecord record;
  std::vector<unsigned char> data;
};

// Sockets for echoes with a time-to-live also hear the ICMP errors about their requests:
// raw ones let time-exceeded and destination-unreachable through, datagram ones get them
// in their error queue.
IcmpSocketSetup ttlEchoSetup();

// One echo with the time-to-live `ttl` (0: the system's default) and the answer that
// belongs to it: an echo reply from `destination` carrying the same identifier, sequence
// and payload, or a time-exceeded or destination-unreachable whose quoted request is this
// one, sent to `destination`. Anything else on the socket is passed over. With no answer
// by the time-out the record holds 0.0.0.0 and the time 0.
TtlAnswer echoWithTtl(const IcmpSocket& socket, std::uint32_t destination,
                      std::span<const unsigned char> payload, std::uint8_t ttl, int timeoutMs);

}  // namespace korvane::platform::linux_host
