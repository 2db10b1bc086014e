/*
 * Plays a network in memory: sockets are started, a handle is opened, and each echo sent on it is
 * answered from the route set for its destination. Lookups and handle opens succeed only while a
 * start is outstanding. One mutex guards routes, counters and logs, while echoes and closes first
 * pass a gate that a test can hold. Addresses travel as 32-bit values in network byte order, as
 * inet_pton and inet_ntop use them.
 */
#include "tests/support/scripted_icmp.h"

#include <arpa/inet.h>

#include <cstring>
#include <string>

namespace korvane::testing {

namespace {

std::optional<std::uint32_t> dotted(const Text& text) {
  in_addr address{};
  // c_str() is read up to the first zero byte, so a text with one inside is refused instead of
  // being cut there. inet_pton wants all four decimal parts: "1.2.3" and "" give nothing.
  if (text.find('\0') != Text::npos || inet_pton(AF_INET, text.c_str(), &address) != 1) return std::nullopt;
  return address.s_addr;
}

}  // namespace

bool ScriptedIcmpEcho::startSockets() {
  std::lock_guard lock(mutex_);
  if (startFails_) return false;
  ++starts_;
  return true;
}

void ScriptedIcmpEcho::releaseSockets() {
  std::lock_guard lock(mutex_);
  // There is no floor at zero: one release too many leaves -1, which startsOwed() then shows.
  --starts_;
}

std::optional<std::array<std::uint8_t, 4>> ScriptedIcmpEcho::hostAddress(const Text& host) {
  std::lock_guard lock(mutex_);
  // Logged before the check for a start, so lookups() also lists those that fail.
  lookups_.push_back(host);
  if (starts_ <= 0) return std::nullopt;
  const auto entry = hosts_.find(host);
  const auto address = dotted(entry == hosts_.end() ? host : entry->second);
  if (!address) return std::nullopt;
  std::array<std::uint8_t, 4> bytes{};
  std::memcpy(bytes.data(), &*address, bytes.size());
  return bytes;
}

std::uint32_t ScriptedIcmpEcho::addressFromText(const Text& text) {
  return dotted(text).value_or(platform::kNoAddress);
}

platform::DottedAddress ScriptedIcmpEcho::addressToDotted(std::uint32_t address) {
  platform::DottedAddress text{};
  in_addr value{};
  value.s_addr = address;
  inet_ntop(AF_INET, &value, text.data(), text.size());
  return text;
}

platform::IcmpHandle ScriptedIcmpEcho::openHandle() {
  std::lock_guard lock(mutex_);
  if (openFails_ || starts_ <= 0) return platform::kInvalidIcmpHandle;
  // Numbers go up from 1 and are not used again, so a closed handle can't match a later one.
  handles_.insert(++lastHandle_);
  return lastHandle_;
}

void ScriptedIcmpEcho::closeHandle(platform::IcmpHandle handle) {
  gate_.pass("close");
  std::lock_guard lock(mutex_);
  handles_.erase(handle);
}

std::uint32_t ScriptedIcmpEcho::sendEcho(platform::IcmpHandle handle, std::uint32_t destination,
                                         const Bytes& payload, const platform::EchoOptions& options,
                                         std::span<unsigned char> reply, std::uint32_t timeoutMs) {
  const Text to = addressToDotted(destination).data();
  // Passed before the mutex is taken, since a held echo would otherwise block setRoute() and
  // echoes(). The route is therefore read on release, and echoes() lacks an echo still waiting
  // here.
  gate_.pass("echo " + to + " " + std::to_string(options.ttl));
  std::lock_guard lock(mutex_);
  echoes_.push_back({to, payload, options, reply.size(), timeoutMs});
  // An unknown or closed handle gets the empty hop. Its address isn't dotted, so the echo ends as
  // a time-out, just like a silent hop.
  const Hop hop = handles_.count(handle) != 0 ? answerOf(to, options.ttl) : Hop{};
  const auto from = dotted(hop.address);
  if (!from) {
    platform::EchoReplyRecord none;
    none.status = platform::EchoStatus::timedOut;
    platform::writeEchoReply(reply, none);
    return 0;
  }
  platform::EchoReplyRecord record;
  record.address = *from;
  record.status = hop.address == to ? platform::EchoStatus::success : platform::EchoStatus::ttlExpired;
  record.roundTripTime = hop.ms;
  platform::writeEchoReply(reply, record,
                           std::span(reinterpret_cast<const unsigned char*>(payload.data()), payload.size()));
  return hop.replies;
}

void ScriptedIcmpEcho::setRoute(const Text& destination, std::vector<Hop> hops) {
  std::lock_guard lock(mutex_);
  routes_[destination] = std::move(hops);
}

void ScriptedIcmpEcho::setHost(const Text& name, const Text& address) {
  std::lock_guard lock(mutex_);
  hosts_[name] = address;
}

void ScriptedIcmpEcho::setStartFails(bool fails) {
  std::lock_guard lock(mutex_);
  startFails_ = fails;
}

void ScriptedIcmpEcho::setOpenFails(bool fails) {
  std::lock_guard lock(mutex_);
  openFails_ = fails;
}

std::vector<ScriptedIcmpEcho::Echo> ScriptedIcmpEcho::echoes() const {
  std::lock_guard lock(mutex_);
  return echoes_;
}

std::vector<Text> ScriptedIcmpEcho::lookups() const {
  std::lock_guard lock(mutex_);
  return lookups_;
}

int ScriptedIcmpEcho::startsOwed() const {
  std::lock_guard lock(mutex_);
  return starts_;
}

int ScriptedIcmpEcho::handlesOpen() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(handles_.size());
}

// Takes no lock: the caller already holds the mutex. A ttl of 0 is refused because ttl - 1 would
// index before the first hop.
ScriptedIcmpEcho::Hop ScriptedIcmpEcho::answerOf(const Text& destination, std::uint8_t ttl) const {
  const auto route = routes_.find(destination);
  if (route == routes_.end() || ttl == 0 || ttl > route->second.size()) return {};
  return route->second[ttl - 1];
}

}  // namespace korvane::testing
