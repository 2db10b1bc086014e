#pragma once

#include <cstdint>
#include <optional>

#include "platform/network.h"

namespace korvane::platform::linux_host {

// First IPv4 address of a host text, in network byte order. A text of digits and dots
// is read only as a strict dotted quad and never handed to the resolver, so "1.2.3"
// and "999.1.1.1" give nothing instead of a name lookup.
std::optional<std::uint32_t> firstIpv4Address(const Text& host);

class GetaddrinfoResolver final : public NameResolver {
 public:
  Text resolveIpv4(const Text& host) override;
};

}  // namespace korvane::platform::linux_host
