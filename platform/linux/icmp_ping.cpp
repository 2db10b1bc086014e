#include "platform/linux/icmp_ping.h"

#include <linux/icmp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>

#include "platform/linux/name_resolver.h"

namespace korvane::platform::linux_host {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kEchoRequest = 8;
constexpr std::uint8_t kEchoReply = 0;
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kTokenSize = 8;
constexpr std::size_t kPayloadSize = 32;
constexpr std::size_t kRequestSize = kHeaderSize + kPayloadSize;

// Every echo of the process draws its identifier and sequence number from here, so no
// two echoes in flight carry the same pair.
std::atomic<std::uint32_t> echoesSent{0};

class EchoSocket {
 public:
  EchoSocket() = default;
  EchoSocket(int fd, bool raw) : fd_(fd), raw_(raw) {}
  EchoSocket(EchoSocket&& other) noexcept : fd_(other.fd_), raw_(other.raw_) { other.fd_ = -1; }
  EchoSocket& operator=(EchoSocket&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = other.fd_;
      raw_ = other.raw_;
      other.fd_ = -1;
    }
    return *this;
  }
  ~EchoSocket() {
    if (fd_ >= 0) ::close(fd_);
  }

  bool open() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // Raw sockets see every ICMP packet of the machine with its IP header; datagram
  // sockets see only the replies to their own identifier, without the header.
  bool raw() const { return raw_; }

 private:
  int fd_ = -1;
  bool raw_ = false;
};

EchoSocket openDatagram() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
  return EchoSocket(fd, false);
}

EchoSocket openRaw() {
  const int fd = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd >= 0) {
    // Spares each socket the copies of everybody's requests and errors; the replies
    // are still checked one by one below, so a kernel without the filter is fine too.
    icmp_filter filter{};
    filter.data = ~(1U << kEchoReply);
    ::setsockopt(fd, SOL_RAW, ICMP_FILTER, &filter, sizeof filter);
  }
  return EchoSocket(fd, true);
}

EchoSocket openEchoSocket(EchoSockets kinds) {
  if (kinds != EchoSockets::rawOnly) {
    EchoSocket datagram = openDatagram();
    if (datagram.open() || kinds == EchoSockets::datagramOnly) return datagram;
  }
  return openRaw();
}

// The calling thread's socket for one choice of kinds, opened on first use. A socket
// that failed is dropped, so the next echo opens a fresh one.
EchoSocket& threadSocket(EchoSockets kinds) {
  thread_local std::array<EchoSocket, 3> sockets;
  auto& socket = sockets[static_cast<std::size_t>(kinds)];
  if (!socket.open()) socket = openEchoSocket(kinds);
  return socket;
}

// Replies to earlier echoes, and on raw sockets everybody's replies, pile up between
// two echoes of a thread; none of them can be the next echo's.
void discardQueued(const EchoSocket& socket) {
  std::array<unsigned char, 2048> buffer{};
  while (::recv(socket.fd(), buffer.data(), buffer.size(), MSG_DONTWAIT) >= 0 || errno == EINTR) {
  }
}

std::uint16_t checksum(const unsigned char* data, std::size_t size) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < size; i += 2) sum += (data[i] << 8) | data[i + 1];
  if (size % 2 != 0) sum += data[size - 1] << 8;
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint16_t>(~sum);
}

std::uint64_t scramble(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

struct Echo {
  std::uint16_t id = 0;
  std::uint16_t sequence = 0;
  std::array<unsigned char, kTokenSize> token{};
};

Echo nextEcho(std::uint64_t tokenBase) {
  const std::uint32_t n = echoesSent.fetch_add(1, std::memory_order_relaxed);
  Echo echo;
  echo.id = static_cast<std::uint16_t>((n >> 16) ^ static_cast<std::uint32_t>(::getpid()));
  echo.sequence = static_cast<std::uint16_t>(n);
  const std::uint64_t token = scramble(tokenBase ^ n);
  std::memcpy(echo.token.data(), &token, kTokenSize);
  return echo;
}

std::array<unsigned char, kRequestSize> buildRequest(const Echo& echo) {
  std::array<unsigned char, kRequestSize> packet{};
  packet[0] = kEchoRequest;
  packet[4] = static_cast<unsigned char>(echo.id >> 8);
  packet[5] = static_cast<unsigned char>(echo.id);
  packet[6] = static_cast<unsigned char>(echo.sequence >> 8);
  packet[7] = static_cast<unsigned char>(echo.sequence);
  std::memcpy(packet.data() + kHeaderSize, echo.token.data(), kTokenSize);
  for (std::size_t i = kHeaderSize + kTokenSize; i < kRequestSize; ++i)
    packet[i] = static_cast<unsigned char>('a' + (i - kHeaderSize - kTokenSize) % 23);
  const std::uint16_t sum = checksum(packet.data(), packet.size());
  packet[2] = static_cast<unsigned char>(sum >> 8);
  packet[3] = static_cast<unsigned char>(sum);
  return packet;
}

// A datagram socket's identifier is the kernel's to choose, so there only the sequence
// and the token tell this echo's reply from a late one of an earlier echo.
bool isReplyTo(const Echo& echo, const unsigned char* packet, std::size_t size, bool raw) {
  if (raw) {
    if (size < 20 || (packet[0] >> 4) != 4) return false;
    const std::size_t headerSize = static_cast<std::size_t>(packet[0] & 0x0F) * 4;
    if (headerSize < 20 || size < headerSize || packet[9] != IPPROTO_ICMP) return false;
    packet += headerSize;
    size -= headerSize;
  }
  if (size < kHeaderSize + kTokenSize || packet[0] != kEchoReply || packet[1] != 0) return false;
  const std::uint16_t id = static_cast<std::uint16_t>((packet[4] << 8) | packet[5]);
  const std::uint16_t sequence = static_cast<std::uint16_t>((packet[6] << 8) | packet[7]);
  if (raw && id != echo.id) return false;
  return sequence == echo.sequence &&
         std::memcmp(packet + kHeaderSize, echo.token.data(), kTokenSize) == 0;
}

enum class Wait { reply, timedOut, failed };

Wait awaitReply(const EchoSocket& socket, const Echo& echo, Clock::time_point deadline) {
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
      if (isReplyTo(echo, buffer.data(), static_cast<std::size_t>(got), socket.raw()))
        return Wait::reply;
    }
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return Wait::timedOut;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    const timespec wait{static_cast<time_t>(seconds.count()),
                        static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
    pollfd ready{socket.fd(), POLLIN, 0};
    if (::ppoll(&ready, 1, &wait, nullptr) < 0 && errno != EINTR) return Wait::failed;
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
  EchoSocket& socket = threadSocket(sockets_);
  if (!socket.open()) return -1;
  discardQueued(socket);

  const Echo echo = nextEcho(tokenBase_);
  const auto request = buildRequest(echo);
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_addr.s_addr = *address;

  const auto sent = Clock::now();
  const auto deadline = sent + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  ssize_t written;
  do {
    written = ::sendto(socket.fd(), request.data(), request.size(), 0,
                       reinterpret_cast<const sockaddr*>(&target), sizeof target);
  } while (written < 0 && errno == EINTR);
  if (written != static_cast<ssize_t>(request.size())) return -1;

  switch (awaitReply(socket, echo, deadline)) {
    case Wait::reply: break;
    case Wait::failed: socket = EchoSocket(); return -1;
    case Wait::timedOut: return -1;
  }
  const auto roundTrip = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
  return static_cast<int>(roundTrip.count());
}

bool IcmpPingService::echoesAllowed() {
  std::call_once(probed_, [this] { allowed_.store(openEchoSocket(sockets_).open()); });
  return allowed_.load();
}

}  // namespace korvane::platform::linux_host
