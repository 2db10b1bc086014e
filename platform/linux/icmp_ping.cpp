#include "platform/linux/icmp_ping.h"

#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>

#include "platform/linux/name_resolver.h"

namespace korvane::platform::linux_host {

namespace {

constexpr std::size_t kTokenSize = 8;
constexpr std::size_t kPayloadSize = 32;

// Raw sockets of the ping service hear echo replies only.
const IcmpSocketSetup kPingSetup{1U << kIcmpEchoReply, false};

// The calling thread's socket for one choice of kinds, opened on first use. A socket
// that failed is dropped, so the next echo opens a fresh one.
IcmpSocket& threadSocket(EchoSockets kinds) {
  thread_local std::array<IcmpSocket, 3> sockets;
  auto& socket = sockets[static_cast<std::size_t>(kinds)];
  if (!socket.open()) socket = openIcmpSocket(kinds, kPingSetup);
  return socket;
}

std::uint64_t scramble(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

struct Echo {
  EchoIds ids;
  std::array<unsigned char, kTokenSize> token{};
};

Echo nextEcho(std::uint64_t tokenBase) {
  Echo echo;
  echo.ids = nextEchoIds();
  const std::uint64_t token = scramble(tokenBase ^ echo.ids.serial);
  std::memcpy(echo.token.data(), &token, kTokenSize);
  return echo;
}

// The token first, then a pattern of letters.
std::array<unsigned char, kPayloadSize> payloadOf(const Echo& echo) {
  std::array<unsigned char, kPayloadSize> payload{};
  std::memcpy(payload.data(), echo.token.data(), kTokenSize);
  for (std::size_t i = kTokenSize; i < kPayloadSize; ++i)
    payload[i] = static_cast<unsigned char>('a' + (i - kTokenSize) % 23);
  return payload;
}

// A datagram socket's identifier is the kernel's to choose, so there only the sequence
// and the token tell this echo's reply from a late one of an earlier echo.
bool isReplyTo(const Echo& echo, std::span<const unsigned char> packet, bool raw) {
  if (raw) {
    const auto icmp = icmpOfIpPacket(packet);
    if (!icmp) return false;
    packet = icmp->message;
  }
  if (packet.size() < kIcmpHeaderSize + kTokenSize || packet[0] != kIcmpEchoReply || packet[1] != 0)
    return false;
  if (raw && read16(&packet[4]) != echo.ids.id) return false;
  return read16(&packet[6]) == echo.ids.sequence &&
         std::memcmp(packet.data() + kIcmpHeaderSize, echo.token.data(), kTokenSize) == 0;
}

enum class Wait { reply, timedOut, failed };

Wait awaitReply(const IcmpSocket& socket, const Echo& echo, IcmpClock::time_point deadline) {
  std::array<unsigned char, 2048> buffer{};
  for (;;) {
    // Drain first: on loopback the reply is often queued before the wait begins.
    for (;;) {
      const ssize_t got = ::recv(socket.fd(), buffer.data(), buffer.size(), MSG_DONTWAIT);
      if (got < 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        return Wait::failed;
      }
      if (isReplyTo(echo, std::span(buffer.data(), static_cast<std::size_t>(got)), socket.raw()))
        return Wait::reply;
    }
    switch (waitReadable(socket, deadline)) {
      case Readiness::ready: break;
      case Readiness::timedOut: return Wait::timedOut;
      case Readiness::failed: return Wait::failed;
    }
  }
}

std::uint64_t freshTokenBase() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

IcmpPingService::IcmpPingService(EchoSockets sockets)
    : sockets_(sockets), tokenBase_(freshTokenBase()) {}

int IcmpPingService::core_ping(const Text& host, int timeoutMs) {
  const auto address = firstIpv4Address(host);
  if (!address) return -1;
  IcmpSocket& socket = threadSocket(sockets_);
  if (!socket.open()) return -1;
  discardQueued(socket);

  const Echo echo = nextEcho(tokenBase_);
  const auto payload = payloadOf(echo);
  const auto request = buildEchoRequest(echo.ids, payload);
  const auto sent = IcmpClock::now();
  const auto deadline = sent + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  if (!sendRequest(socket, *address, request)) return -1;

  switch (awaitReply(socket, echo, deadline)) {
    case Wait::reply: break;
    case Wait::failed: socket = IcmpSocket(); return -1;
    case Wait::timedOut: return -1;
  }
  const auto roundTrip = std::chrono::duration_cast<std::chrono::milliseconds>(IcmpClock::now() - sent);
  return static_cast<int>(roundTrip.count());
}

bool IcmpPingService::echoesAllowed() {
  std::call_once(probed_, [this] { allowed_.store(openIcmpSocket(sockets_, kPingSetup).open()); });
  return allowed_.load();
}

}  // namespace korvane::platform::linux_host
