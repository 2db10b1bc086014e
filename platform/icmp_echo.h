#pragma once

#include <cstdint>

#include "platform/text.h"

namespace korvane::platform {

struct EchoReply {
  int replies = 0;            // number of replies the platform reports
  std::uint32_t address = 0;  // network byte order: the host that answered
  std::uint32_t roundTripMs = 0;
};

// One echo with a chosen time-to-live, for the route trace.
class IcmpEcho {
 public:
  virtual ~IcmpEcho() = default;
  virtual bool available() = 0;
  virtual EchoReply sendEcho(std::uint32_t destination, std::uint8_t ttl,
                             const Bytes& payload, int timeoutMs) = 0;
};

}  // namespace korvane::platform
