#include "platform/linux/name_resolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>

namespace korvane::platform::linux_host {

namespace {

// The longest name DNS can carry, with room for a trailing dot; anything longer is
// refused here rather than handed to the resolver.
constexpr std::size_t kLongestName = 254;

bool onlyDigitsAndDots(const Text& host) {
  return std::all_of(host.begin(), host.end(),
                     [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

std::optional<std::uint32_t> resolveName(const Text& host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;  // one entry per address instead of one per socket type
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return {};
  std::optional<std::uint32_t> address;
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    if (entry->ai_family == AF_INET && entry->ai_addr != nullptr &&
        entry->ai_addrlen >= sizeof(sockaddr_in)) {
      address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr;
      break;
    }
  }
  freeaddrinfo(found);
  return address;
}

}  // namespace

std::optional<std::uint32_t> firstIpv4Address(const Text& host) {
  if (host.empty() || host.size() > kLongestName || host.find('\0') != Text::npos) return {};
  in_addr numeric{};
  if (inet_pton(AF_INET, host.c_str(), &numeric) == 1) return numeric.s_addr;
  if (onlyDigitsAndDots(host)) return {};
  return resolveName(host);
}

Text GetaddrinfoResolver::resolveIpv4(const Text& host) {
  const auto address = firstIpv4Address(host);
  if (!address) return {};
  in_addr value{};
  value.s_addr = *address;
  char dotted[INET_ADDRSTRLEN] = {};
  if (inet_ntop(AF_INET, &value, dotted, sizeof dotted) == nullptr) return {};
  return dotted;
}

}  // namespace korvane::platform::linux_host
