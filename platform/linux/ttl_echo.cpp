/*
 * Sends one ICMP echo with a chosen time-to-live and waits for the packet that answers it, over
 * either a raw or a datagram socket. The request's identity is kept in one record, and every
 * candidate packet is compared with it. Raw sockets deliver replies and errors in one stream of IP
 * packets, while datagram sockets deliver replies as bare ICMP messages and errors through a
 * separate queue. The main loop first takes what is queued, then sleeps until the socket is
 * readable or the deadline passes.
 */
#include "platform/linux/ttl_echo.h"

#include <linux/errqueue.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

namespace korvane::platform::linux_host {

namespace {

// The request an answer must quote or echo. On a datagram socket the kernel writes its
// own identifier into the request, so `id` is the socket's.
struct Sent {
  std::uint16_t id = 0;
  std::uint16_t sequence = 0;
  std::uint32_t destination = 0;
  // Borrowed from the caller, so its bytes must outlive the wait for the answer.
  std::span<const unsigned char> payload;
  IcmpClock::time_point at;
};

TtlAnswer noAnswer(EchoStatus status) {
  TtlAnswer answer;
  answer.record.status = status;
  return answer;
}

TtlAnswer answered(const Sent& sent, EchoStatus status, std::uint32_t from,
                   std::span<const unsigned char> data) {
  TtlAnswer answer;
  answer.record.address = from;
  answer.record.status = status;
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(IcmpClock::now() - sent.at);
  // Whole milliseconds, rounded down: 1.9 ms is reported as 1, and a reply within the first
  // millisecond as 0.
  answer.record.roundTripTime = static_cast<std::uint32_t>(took.count());
  answer.data.assign(data.begin(), data.end());
  return answer;
}

std::optional<EchoStatus> errorStatus(std::uint8_t type) {
  if (type == kIcmpTimeExceeded) return EchoStatus::ttlExpired;
  if (type == kIcmpDestinationUnreachable) return EchoStatus::unreachable;
  // Other ICMP types give no status, and the callers then pass the packet over.
  return std::nullopt;
}

// An echo request's header, as sent or as quoted back.
bool isOurRequest(const Sent& sent, std::span<const unsigned char> icmp) {
  return icmp.size() >= kIcmpHeaderSize && icmp[0] == kIcmpEchoRequest && icmp[1] == 0 &&
         read16(&icmp[4]) == sent.id && read16(&icmp[6]) == sent.sequence;
}

bool isOurReply(const Sent& sent, std::uint32_t from, std::span<const unsigned char> icmp) {
  // The length must match exactly before the bytes are compared: a 32-byte payload needs a 40-byte
  // message. This also keeps std::equal within the message.
  return from == sent.destination && icmp.size() == kIcmpHeaderSize + sent.payload.size() &&
         icmp[0] == kIcmpEchoReply && icmp[1] == 0 && read16(&icmp[4]) == sent.id &&
         read16(&icmp[6]) == sent.sequence &&
         std::equal(sent.payload.begin(), sent.payload.end(), icmp.begin() + kIcmpHeaderSize);
}

// A packet that a raw socket received: the reply, or an error that quotes the IP header
// of our request (to our destination) and its ICMP header.
std::optional<TtlAnswer> answerOfRawPacket(const Sent& sent, std::span<const unsigned char> packet) {
  const auto received = icmpOfIpPacket(packet);
  if (!received) return std::nullopt;
  const auto message = received->message;
  if (isOurReply(sent, received->source, message))
    return answered(sent, EchoStatus::success, received->source, message.subspan(kIcmpHeaderSize));
  if (message.size() < kIcmpHeaderSize) return std::nullopt;
  const auto status = errorStatus(message[0]);
  const auto quoted = message.subspan(kIcmpHeaderSize);
  // The quoted data starts with an IPv4 header, whose shortest form is 20 bytes. That size is
  // checked first because byte 9 (the protocol) and bytes 16 to 19 (the destination) are read from
  // it.
  if (!status || quoted.size() < 20 || (quoted[0] >> 4) != 4 || quoted[9] != IPPROTO_ICMP) return std::nullopt;
  // The low four bits count 32-bit words: a first byte of 0x45 means version 4 and 5 * 4 = 20
  // bytes, and 0x46 means 24 because of options. The quoted ICMP header starts only after them.
  const std::size_t headerSize = static_cast<std::size_t>(quoted[0] & 0x0F) * 4;
  std::uint32_t quotedDestination = 0;
  std::memcpy(&quotedDestination, &quoted[16], 4);
  if (headerSize < 20 || quoted.size() < headerSize || quotedDestination != sent.destination) return std::nullopt;
  const auto request = quoted.subspan(headerSize);
  if (!isOurRequest(sent, request)) return std::nullopt;
  // The address is that of the router or host that reported the error, not the destination.
  return answered(sent, *status, received->source, request);
}

// One entry of a datagram socket's error queue: an ICMP error about our request.
std::optional<TtlAnswer> readErrorEntry(const IcmpSocket& socket, const Sent& sent, bool& empty) {
  std::array<unsigned char, 2048> buffer{};
  alignas(cmsghdr) std::array<unsigned char, 512> control{};
  sockaddr_in original{};
  iovec part{buffer.data(), buffer.size()};
  msghdr message{};
  message.msg_name = &original;
  message.msg_namelen = sizeof original;
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  message.msg_control = control.data();
  message.msg_controllen = control.size();
  // From the error queue the kernel returns the packet that caused the error as the data, its
  // original destination as the name, and the error details as control data.
  const ssize_t got = ::recvmsg(socket.fd(), &message, MSG_ERRQUEUE | MSG_DONTWAIT);
  // An interrupted call leaves this false so that the caller tries again; any other failure ends
  // its loop. An entry that is not ours also leaves it false, so the entries behind it still get
  // read.
  empty = got < 0 && errno != EINTR;
  if (got < 0) return std::nullopt;
  const auto quoted = std::span<const unsigned char>(buffer.data(), static_cast<std::size_t>(got));
  for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
    if (c->cmsg_level != SOL_IP || c->cmsg_type != IP_RECVERR) continue;
    sock_extended_err error{};
    std::memcpy(&error, CMSG_DATA(c), sizeof error);
    const auto status = errorStatus(error.ee_type);
    if (error.ee_origin != SO_EE_ORIGIN_ICMP || !status) return std::nullopt;
    sockaddr_in offender{};
    // The address of the node that sent the error lies directly behind the error structure in the
    // control data.
    std::memcpy(&offender, CMSG_DATA(c) + sizeof error, sizeof offender);
    if (offender.sin_family != AF_INET || original.sin_addr.s_addr != sent.destination ||
        !isOurRequest(sent, quoted))
      return std::nullopt;
    return answered(sent, *status, offender.sin_addr.s_addr, quoted);
  }
  return std::nullopt;
}

// What is queued on the socket now: nullopt when nothing of it answers us yet, a failed
// answer when the socket broke.
std::optional<TtlAnswer> takeQueued(const IcmpSocket& socket, const Sent& sent) {
  if (!socket.raw()) {
    // The error queue is separate from normal data, and recvfrom below never returns its entries,
    // so it is emptied first.
    for (bool empty = false; !empty;)
      if (auto answer = readErrorEntry(socket, sent, empty)) return answer;
  }
  std::array<unsigned char, 2048> buffer{};
  for (;;) {
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    const ssize_t got = ::recvfrom(socket.fd(), buffer.data(), buffer.size(), MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&from), &fromSize);
    if (got < 0) {
      // An ICMP error pending on the socket can make a receive fail although the socket still
      // works, so such errors are skipped instead of ending the echo.
      if (errno == EINTR || isErrorReport(errno)) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return std::nullopt;
      return noAnswer(EchoStatus::failed);
    }
    const auto packet = std::span<const unsigned char>(buffer.data(), static_cast<std::size_t>(got));
    if (socket.raw()) {
      if (auto answer = answerOfRawPacket(sent, packet)) return answer;
    } else if (isOurReply(sent, from.sin_addr.s_addr, packet)) {
      return answered(sent, EchoStatus::success, from.sin_addr.s_addr, packet.subspan(kIcmpHeaderSize));
    }
  }
}

bool setTtl(const IcmpSocket& socket, std::uint8_t ttl) {
  // -1 puts the system's default back. Since the option stays on the socket, it is set for every
  // echo, or a reused socket would keep the previous time-to-live.
  const int value = ttl == 0 ? -1 : ttl;
  return ::setsockopt(socket.fd(), IPPROTO_IP, IP_TTL, &value, sizeof value) == 0;
}

// The identifier that the kernel gave a datagram socket, once it has sent.
std::optional<std::uint16_t> datagramId(const IcmpSocket& socket) {
  sockaddr_in local{};
  socklen_t size = sizeof local;
  if (::getsockname(socket.fd(), reinterpret_cast<sockaddr*>(&local), &size) != 0) return std::nullopt;
  // For an ICMP datagram socket the kernel keeps the identifier where other sockets have their
  // local port, in network byte order.
  return ntohs(local.sin_port);
}

}  // namespace

IcmpSocketSetup ttlEchoSetup() {
  IcmpSocketSetup setup;
  // One bit per ICMP type: types 0, 3 and 11 give 1 + 8 + 2048 = 0x809.
  setup.rawTypes = (1U << kIcmpEchoReply) | (1U << kIcmpDestinationUnreachable) | (1U << kIcmpTimeExceeded);
  setup.errorQueue = true;
  return setup;
}

TtlAnswer echoWithTtl(const IcmpSocket& socket, std::uint32_t destination,
                      std::span<const unsigned char> payload, std::uint8_t ttl, int timeoutMs) {
  if (!socket.open()) return noAnswer(EchoStatus::failed);
  // Leftovers of an earlier echo are dropped before the new request goes out.
  discardQueued(socket);
  if (!setTtl(socket, ttl)) return noAnswer(EchoStatus::failed);
  const EchoIds ids = nextEchoIds();
  const auto request = buildEchoRequest(ids, payload);
  // The clock is read before sending, so both the round trip and the time-out include the send
  // itself.
  Sent sent{ids.id, ids.sequence, destination, payload, IcmpClock::now()};
  const auto deadline = sent.at + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  if (!sendRequest(socket, destination, request)) return noAnswer(EchoStatus::failed);
  if (!socket.raw()) {
    const auto id = datagramId(socket);
    if (!id) return noAnswer(EchoStatus::failed);
    // The kernel replaced the identifier built into the request, so answers must be matched
    // against its own; the sequence stays as built.
    sent.id = *id;
  }
  for (;;) {
    // The queue is looked at before each wait, so even a time-out of 0 gets one look.
    if (auto answer = takeQueued(socket, sent)) return *answer;
    switch (waitReadable(socket, deadline)) {
      // This leaves only the switch; the loop then reads what arrived. Packets that are not ours
      // do not extend the deadline, which is fixed before the loop.
      case Readiness::ready: break;
      case Readiness::timedOut: return noAnswer(EchoStatus::timedOut);
      case Readiness::failed: return noAnswer(EchoStatus::failed);
    }
  }
}

}  // namespace korvane::platform::linux_host
