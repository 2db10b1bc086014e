/*
 * Opens the ICMP sockets, builds and sends echo requests, and unpacks and waits for what comes
 * back. An echo draws its numbers from one process-wide counter, has them built into a packet and
 * sent, and then alternates between waiting and non-blocking reads. Sockets own their descriptor
 * and can only be moved. A socket that could not be opened is returned as a closed one, so callers
 * test open() before they use it.
 */
#include "platform/linux/icmp_sockets.h"

#include <linux/icmp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace korvane::platform::linux_host {

namespace {

std::atomic<std::uint32_t> echoesSent{0};

// The Internet checksum: big-endian 16-bit words are summed, an odd last byte counts as the high
// half of a word, and carries are folded back in. The words 0800, 0000, 1234 and 0001 add up to
// 1A35, and the complement is E5CA.
std::uint16_t checksum(const unsigned char* data, std::size_t size) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < size; i += 2) sum += (data[i] << 8) | data[i + 1];
  if (size % 2 != 0) sum += data[size - 1] << 8;
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint16_t>(~sum);
}

IcmpSocket openDatagram(const IcmpSocketSetup& setup) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd >= 0 && setup.errorQueue) {
    const int on = 1;
    // Without it a datagram socket hears nothing of a time-exceeded message.
    if (::setsockopt(fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on) != 0) {
      ::close(fd);
      // A closed socket lets openIcmpSocket go on to a raw one where the caller's choice allows
      // it.
      return IcmpSocket();
    }
  }
  return IcmpSocket(fd, false);
}

IcmpSocket openRaw(const IcmpSocketSetup& setup) {
  const int fd = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd >= 0) {
    // Spares each socket the copies of everybody's other ICMP; answers are still checked
    // one by one, so a kernel without the filter is fine too.
    icmp_filter filter{};
    // A set bit in the kernel's filter blocks that type, hence the inversion: rawTypes 1 becomes
    // 0xFFFFFFFE, which passes type 0 alone.
    filter.data = ~setup.rawTypes;
    ::setsockopt(fd, SOL_RAW, ICMP_FILTER, &filter, sizeof filter);
  }
  return IcmpSocket(fd, true);
}

}  // namespace

// The source gives up its descriptor, or both destructors would close the same number.
IcmpSocket::IcmpSocket(IcmpSocket&& other) noexcept : fd_(other.fd_), raw_(other.raw_) { other.fd_ = -1; }

IcmpSocket& IcmpSocket::operator=(IcmpSocket&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    raw_ = other.raw_;
    other.fd_ = -1;
  }
  return *this;
}

IcmpSocket::~IcmpSocket() {
  if (fd_ >= 0) ::close(fd_);
}

IcmpSocket openIcmpSocket(EchoSockets kinds, const IcmpSocketSetup& setup) {
  if (kinds != EchoSockets::rawOnly) {
    IcmpSocket datagram = openDatagram(setup);
    // With datagramOnly a failed open is returned as it is; only datagramThenRaw falls through to
    // the raw socket.
    if (datagram.open() || kinds == EchoSockets::datagramOnly) return datagram;
  }
  return openRaw(setup);
}

EchoIds nextEchoIds() {
  // Relaxed order is enough, as only the uniqueness of the number matters and no other data is
  // published with it.
  const std::uint32_t n = echoesSent.fetch_add(1, std::memory_order_relaxed);
  EchoIds ids;
  // The high half of the count goes into the identifier, so the pair repeats only after 2^32
  // echoes. With n = 0x00010002 and pid 0x1234 the identifier is 0x1235 and the sequence 2.
  ids.id = static_cast<std::uint16_t>((n >> 16) ^ static_cast<std::uint32_t>(::getpid()));
  ids.sequence = static_cast<std::uint16_t>(n);
  ids.serial = n;
  return ids;
}

std::vector<unsigned char> buildEchoRequest(EchoIds ids, std::span<const unsigned char> payload) {
  std::vector<unsigned char> packet(kIcmpHeaderSize + payload.size());
  packet[0] = kIcmpEchoRequest;
  packet[4] = static_cast<unsigned char>(ids.id >> 8);
  packet[5] = static_cast<unsigned char>(ids.id);
  packet[6] = static_cast<unsigned char>(ids.sequence >> 8);
  packet[7] = static_cast<unsigned char>(ids.sequence);
  if (!payload.empty()) std::memcpy(packet.data() + kIcmpHeaderSize, payload.data(), payload.size());
  // Bytes 2 and 3 must still be zero here, because the checksum is defined over the message with
  // its own field cleared.
  const std::uint16_t sum = checksum(packet.data(), packet.size());
  packet[2] = static_cast<unsigned char>(sum >> 8);
  packet[3] = static_cast<unsigned char>(sum);
  return packet;
}

std::optional<ReceivedIcmp> icmpOfIpPacket(std::span<const unsigned char> packet) {
  if (packet.size() < 20 || (packet[0] >> 4) != 4) return std::nullopt;
  // The low four bits count 32-bit words: 0x45 gives 20 bytes, 0x46 gives 24 with options. Both
  // size checks come before any byte past the fixed header is used.
  const std::size_t headerSize = static_cast<std::size_t>(packet[0] & 0x0F) * 4;
  if (headerSize < 20 || packet.size() < headerSize || packet[9] != IPPROTO_ICMP) return std::nullopt;
  ReceivedIcmp received;
  std::memcpy(&received.source, packet.data() + 12, 4);
  // A view into the caller's buffer, valid only until that buffer is reused or freed.
  received.message = packet.subspan(headerSize);
  return received;
}

bool isErrorReport(int error) {
  switch (error) {
    case EHOSTUNREACH: case ENETUNREACH: case EHOSTDOWN: case ENETDOWN: case ECONNREFUSED:
    case EPROTO: case EMSGSIZE: case ENOPROTOOPT: case EOPNOTSUPP: case EACCES: case EPERM:
    case ETIMEDOUT:
      return true;
    default:
      return false;
  }
}

bool sendRequest(const IcmpSocket& socket, std::uint32_t address, std::span<const unsigned char> request) {
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_addr.s_addr = address;
  ssize_t written;
  do {
    written = ::sendto(socket.fd(), request.data(), request.size(), 0,
                       reinterpret_cast<const sockaddr*>(&target), sizeof target);
  } while (written < 0 && errno == EINTR);
  return written == static_cast<ssize_t>(request.size());
}

Readiness waitReadable(const IcmpSocket& socket, IcmpClock::time_point deadline) {
  // ppoll takes a relative time, so the rest is split: 1500 ms left becomes 1 s and 500,000,000
  // ns.
  const auto left = deadline - IcmpClock::now();
  if (left <= IcmpClock::duration::zero()) return Readiness::timedOut;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
  const timespec wait{static_cast<time_t>(seconds.count()),
                      static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
  // An error queue that fills raises POLLERR, which needs no asking.
  pollfd ready{socket.fd(), POLLIN, 0};
  // A signal or a wait that ran out also counts as ready. The caller then reads without blocking,
  // finds nothing and calls again, and the check above reports the timeout.
  if (::ppoll(&ready, 1, &wait, nullptr) < 0 && errno != EINTR) return Readiness::failed;
  return Readiness::ready;
}

void discardQueued(const IcmpSocket& socket) {
  std::array<unsigned char, 2048> buffer{};
  for (;;) {
    const ssize_t got = ::recv(socket.fd(), buffer.data(), buffer.size(), MSG_DONTWAIT);
    // Packets, interruptions and reported ICMP errors keep the loop going; an empty queue or a
    // real socket failure ends it.
    if (got < 0 && errno != EINTR && !isErrorReport(errno)) break;
  }
  // The error queue is separate from the receive queue and is read only with MSG_ERRQUEUE, so it
  // needs a loop of its own.
  for (;;) {
    msghdr message{};
    iovec part{buffer.data(), buffer.size()};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    if (::recvmsg(socket.fd(), &message, MSG_ERRQUEUE | MSG_DONTWAIT) < 0 && errno != EINTR) break;
  }
}

}  // namespace korvane::platform::linux_host
