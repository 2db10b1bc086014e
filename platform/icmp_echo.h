#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

#include "platform/text.h"

namespace korvane::platform {

// The options of one echo request. Only the time-to-live is ever set by the system; the
// other fields stay 0, so no IP options go out. A time-to-live of 0 means the default.
struct EchoOptions {
  std::uint8_t ttl = 0;
  std::uint8_t typeOfService = 0;
  std::uint8_t flags = 0;
  std::uint8_t optionsSize = 0;
};

enum class EchoStatus : std::uint32_t {
  success = 0,      // an echo reply from the destination
  ttlExpired = 1,   // a router reported that the time-to-live ran out on the way
  unreachable = 2,  // a router or the destination reported it cannot be reached
  timedOut = 3,     // nothing answered within the time-out
  failed = 4,       // the echo could not be sent, or the buffer is too small
};

// The record an echo writes at the start of its reply buffer. A record that tells of no
// answer (timedOut, failed) holds the address 0.0.0.0 and the time 0: nobody answered,
// and nothing was measured.
struct EchoReplyRecord {
  std::uint32_t address = 0;        // network byte order: the host that answered
  EchoStatus status = EchoStatus::failed;
  std::uint32_t roundTripTime = 0;  // milliseconds
  std::uint16_t dataSize = 0;       // bytes after the record: echoed data, or the quoted request
  std::uint16_t reserved = 0;
};

// Laid out in the buffer field after field, in the machine's byte order, with no padding.
inline constexpr std::size_t kEchoReplyRecordSize = 16;

// The record at the start of a reply buffer; an all-zero record when the buffer is smaller.
inline EchoReplyRecord readEchoReply(std::span<const unsigned char> buffer) {
  EchoReplyRecord record;
  if (buffer.size() < kEchoReplyRecordSize) return record;
  std::uint32_t status = 0;
  std::memcpy(&record.address, buffer.data(), 4);
  std::memcpy(&status, buffer.data() + 4, 4);
  std::memcpy(&record.roundTripTime, buffer.data() + 8, 4);
  std::memcpy(&record.dataSize, buffer.data() + 12, 2);
  std::memcpy(&record.reserved, buffer.data() + 14, 2);
  record.status = static_cast<EchoStatus>(status);
  return record;
}

// Writes the record and as much of `data` as the buffer has room for after it; the
// record's data size is what was copied. Nothing is written into a smaller buffer.
inline void writeEchoReply(std::span<unsigned char> buffer, EchoReplyRecord record,
                           std::span<const unsigned char> data = {}) {
  if (buffer.size() < kEchoReplyRecordSize) return;
  const std::size_t room = buffer.size() - kEchoReplyRecordSize;
  const std::size_t copied = data.size() < room ? data.size() : room;
  record.dataSize = static_cast<std::uint16_t>(copied < 0xFFFF ? copied : 0xFFFF);
  const auto status = static_cast<std::uint32_t>(record.status);
  std::memcpy(buffer.data(), &record.address, 4);
  std::memcpy(buffer.data() + 4, &status, 4);
  std::memcpy(buffer.data() + 8, &record.roundTripTime, 4);
  std::memcpy(buffer.data() + 12, &record.dataSize, 2);
  std::memcpy(buffer.data() + 14, &record.reserved, 2);
  if (copied > 0) std::memcpy(buffer.data() + kEchoReplyRecordSize, data.data(), copied);
}

using IcmpHandle = std::uint32_t;
inline constexpr IcmpHandle kInvalidIcmpHandle = 0xFFFFFFFFU;
// What addressFromText gives for a text that is no dotted address.
inline constexpr std::uint32_t kNoAddress = 0xFFFFFFFFU;

// A dotted IPv4 text, zero-terminated, held by the caller rather than in shared storage.
using DottedAddress = std::array<char, 16>;

// The socket library and the ICMP echo operations that the route trace calls directly.
// Every operation is safe to call from any thread; a handle is used by one thread at a time.
class IcmpEcho {
 public:
  virtual ~IcmpEcho() = default;

  // A counted start of the socket library: each true result is owed one release. Host
  // lookups and new handles need at least one start that was not released yet.
  virtual bool startSockets() = 0;
  virtual void releaseSockets() = 0;

  // The bytes of the first IPv4 address of a name, as stored (network order); a dotted
  // text gives that very address. None when it has no address.
  virtual std::optional<std::array<std::uint8_t, 4>> hostAddress(const Text& host) = 0;
  // A strict dotted quad as a 32-bit address in network byte order; kNoAddress otherwise.
  virtual std::uint32_t addressFromText(const Text& dotted) = 0;
  virtual DottedAddress addressToDotted(std::uint32_t address) = 0;

  // kInvalidIcmpHandle when no ICMP socket can be opened.
  virtual IcmpHandle openHandle() = 0;
  virtual void closeHandle(IcmpHandle handle) = 0;

  // Sends one echo request carrying `payload` and waits up to `timeoutMs` for the answer
  // to it: an echo reply, or an ICMP error that quotes this very request. Fills `reply`
  // with a record and the answer's data, also when nothing answered. Gives the number of
  // answers: 1, or 0 when none came or the echo could not be sent.
  virtual std::uint32_t sendEcho(IcmpHandle handle, std::uint32_t destination,
                                 const Bytes& payload, const EchoOptions& options,
                                 std::span<unsigned char> reply, std::uint32_t timeoutMs) = 0;
};

}  // namespace korvane::platform
