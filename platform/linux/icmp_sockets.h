#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace korvane::platform::linux_host {

// What the ping service and the route trace's echoes share: the choice of socket kinds,
// the sockets themselves, one source of identifiers and sequence numbers, the request's
// form and the wait for a socket.

// Which ICMP sockets an echo may open. Datagram sockets need no privilege where
// net.ipv4.ping_group_range admits the program's group; raw sockets need CAP_NET_RAW.
enum class EchoSockets { datagramThenRaw, datagramOnly, rawOnly };

inline constexpr std::uint8_t kIcmpEchoReply = 0;
inline constexpr std::uint8_t kIcmpDestinationUnreachable = 3;
inline constexpr std::uint8_t kIcmpEchoRequest = 8;
inline constexpr std::uint8_t kIcmpTimeExceeded = 11;
inline constexpr std::size_t kIcmpHeaderSize = 8;

using IcmpClock = std::chrono::steady_clock;

class IcmpSocket {
 public:
  IcmpSocket() = default;
  IcmpSocket(int fd, bool raw) : fd_(fd), raw_(raw) {}
  IcmpSocket(IcmpSocket&& other) noexcept;
  IcmpSocket& operator=(IcmpSocket&& other) noexcept;
  IcmpSocket(const IcmpSocket&) = delete;
  IcmpSocket& operator=(const IcmpSocket&) = delete;
  ~IcmpSocket();

  bool open() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // Raw sockets see every ICMP packet of the machine with its IP header; datagram
  // sockets see only the replies to their own identifier, without the header.
  bool raw() const { return raw_; }

 private:
  int fd_ = -1;
  bool raw_ = false;
};

struct IcmpSocketSetup {
  // A bit per ICMP type that a raw socket lets through (1 << type).
  std::uint32_t rawTypes = 1U << kIcmpEchoReply;
  // Datagram sockets: ICMP errors about the socket's own requests come to its error queue.
  bool errorQueue = false;
};

IcmpSocket openIcmpSocket(EchoSockets kinds, const IcmpSocketSetup& setup);

struct EchoIds {
  std::uint16_t id = 0;
  std::uint16_t sequence = 0;
  std::uint32_t serial = 0;  // the echo's number within the process
};

// Every echo of the process, the ping service's and the trace's alike, draws its
// identifier and sequence number here, so no two echoes in flight carry the same pair.
EchoIds nextEchoIds();

// An echo request: the header with `ids` and its checksum, then `payload` unchanged.
std::vector<unsigned char> buildEchoRequest(EchoIds ids, std::span<const unsigned char> payload);

inline std::uint16_t read16(const unsigned char* bytes) {
  return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

// The ICMP message of a packet that a raw socket received, and who sent it; none when it
// is no well-formed IPv4 packet carrying ICMP.
struct ReceivedIcmp {
  std::uint32_t source = 0;  // network byte order
  std::span<const unsigned char> message;
};
std::optional<ReceivedIcmp> icmpOfIpPacket(std::span<const unsigned char> packet);

// Sends the request to `address` (network byte order); false when it did not go out whole.
bool sendRequest(const IcmpSocket& socket, std::uint32_t address, std::span<const unsigned char> request);

// A socket with an error queue also reports the error of the latest ICMP error message
// once, as the result of its next read or send: such an error is no fault of the socket.
bool isErrorReport(int error);

enum class Readiness { ready, timedOut, failed };
// Waits until something can be read (or, on a socket with an error queue, an error has
// come) or the deadline comes; timedOut only when the deadline had passed before.
Readiness waitReadable(const IcmpSocket& socket, IcmpClock::time_point deadline);

// Replies to earlier echoes, on raw sockets everybody's ICMP, and queued errors pile up
// between two echoes of a socket; none of them can answer the next echo.
void discardQueued(const IcmpSocket& socket);

}  // namespace korvane::platform::linux_host
