/*
 * Implements the trace's echo operations over ICMP sockets, with a start count that gates lookups
 * and new handles. A caller starts the sockets, opens a handle, sends echoes through it, then
 * closes the handle and releases its start. The map ties handle numbers to sockets and is touched
 * only under the mutex, while the echo itself runs outside it, so a slow answer holds up no other
 * handle.
 */
#include "platform/linux/icmp_echo_library.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

#include "platform/linux/name_resolver.h"
#include "platform/linux/ttl_echo.h"

namespace korvane::platform::linux_host {

IcmpEchoLibrary::IcmpEchoLibrary(EchoSockets sockets) : sockets_(sockets) {}

bool IcmpEchoLibrary::startSockets() {
  starts_.fetch_add(1);
  return true;
}

void IcmpEchoLibrary::releaseSockets() {
  int now = starts_.load();
  // A failed exchange reloads the count, so the zero test is repeated each time. Surplus releases
  // thus leave the count at 0 rather than negative, where a later start would not have been
  // enough.
  while (now > 0 && !starts_.compare_exchange_weak(now, now - 1)) {
  }
}

std::optional<std::array<std::uint8_t, 4>> IcmpEchoLibrary::hostAddress(const Text& host) {
  if (!started()) return std::nullopt;
  const auto address = firstIpv4Address(host);
  if (!address) return std::nullopt;
  std::array<std::uint8_t, 4> bytes{};
  std::memcpy(bytes.data(), &*address, bytes.size());
  return bytes;
}

std::uint32_t IcmpEchoLibrary::addressFromText(const Text& dotted) {
  in_addr address{};
  if (dotted.find('\0') != Text::npos || inet_pton(AF_INET, dotted.c_str(), &address) != 1) return kNoAddress;
  return address.s_addr;
}

DottedAddress IcmpEchoLibrary::addressToDotted(std::uint32_t address) {
  DottedAddress text{};
  in_addr value{};
  value.s_addr = address;
  if (inet_ntop(AF_INET, &value, text.data(), text.size()) == nullptr) text[0] = '\0';
  return text;
}

IcmpHandle IcmpEchoLibrary::openHandle() {
  if (!started()) return kInvalidIcmpHandle;
  // Opened before the mutex is taken, so the system calls do not keep other handles waiting.
  auto socket = std::make_shared<const IcmpSocket>(openIcmpSocket(sockets_, ttlEchoSetup()));
  if (!socket->open()) return kInvalidIcmpHandle;
  std::lock_guard lock(mutex_);
  // The number may wrap round, so 0, the invalid value and numbers still in the map are skipped.
  do {
    ++lastHandle_;
  } while (lastHandle_ == 0 || lastHandle_ == kInvalidIcmpHandle || handles_.count(lastHandle_) != 0);
  handles_.emplace(lastHandle_, std::move(socket));
  return lastHandle_;
}

void IcmpEchoLibrary::closeHandle(IcmpHandle handle) {
  std::lock_guard lock(mutex_);
  handles_.erase(handle);
}

std::shared_ptr<const IcmpSocket> IcmpEchoLibrary::socketOf(IcmpHandle handle) {
  std::lock_guard lock(mutex_);
  const auto found = handles_.find(handle);
  return found == handles_.end() ? nullptr : found->second;
}

std::uint32_t IcmpEchoLibrary::sendEcho(IcmpHandle handle, std::uint32_t destination,
                                        const Bytes& payload, const EchoOptions& options,
                                        std::span<unsigned char> reply, std::uint32_t timeoutMs) {
  TtlAnswer answer;
  const auto socket = socketOf(handle);
  // Room for the record and the whole echoed payload, as the answer must fit.
  if (socket && reply.size() >= kEchoReplyRecordSize + payload.size()) {
    const auto bytes = std::span(reinterpret_cast<const unsigned char*>(payload.data()), payload.size());
    // A larger value would turn negative as an int: 0xFFFFFFFF becomes 0x7FFFFFFF milliseconds.
    const int timeout = timeoutMs > 0x7FFFFFFFU ? 0x7FFFFFFF : static_cast<int>(timeoutMs);
    answer = echoWithTtl(*socket, destination, bytes, options.ttl, timeout);
  }
  // With an unknown handle or too little room no echo was sent, and the default answer is reported
  // instead.
  writeEchoReply(reply, answer.record, answer.data);
  const auto status = answer.record.status;
  return status == EchoStatus::success || status == EchoStatus::ttlExpired || status == EchoStatus::unreachable;
}

}  // namespace korvane::platform::linux_host
