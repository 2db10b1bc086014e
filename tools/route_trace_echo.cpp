/*
 * Resolves a trace's target to dotted text and sends its echoes, one per call, handing each reply
 * record to the caller's row filler. The socket library is counted by starts and releases, so
 * every successful start needs its own release. The reply buffer belongs to the caller and is read
 * right after the echo, before another can overwrite it.
 */
#include "tools/route_trace_echo.h"

#include <cstring>
#include <string>

namespace korvane::tools {

bool startWinsock(platform::IcmpEcho& icmp) { return icmp.startSockets(); }

Text resolveHostToIp(platform::IcmpEcho& icmp, platform::MessageBoxes& boxes, const Text& host) {
  if (!icmp.startSockets()) {
    boxes.show(kWinsockFailedMessage);
    return {};
  }
  const auto address = icmp.hostAddress(host);
  if (!address) {
    boxes.show(kNoHostMessage);
    // The start above succeeded, so this early return owes a release too; the failed start owes
    // none.
    icmp.releaseSockets();
    return {};
  }
  Text dotted;
  for (const std::uint8_t byte : *address) {
    if (!dotted.empty()) dotted += ".";
    dotted += std::to_string(byte);
  }
  icmp.releaseSockets();
  return dotted;
}

Text cStringToText(const char* text) { return Text(text, std::strlen(text)); }

Text addressToText(platform::IcmpEcho& icmp, std::uint32_t address) {
  const platform::DottedAddress dotted = icmp.addressToDotted(address);
  // The platform's text is zero-terminated within its array; a last zero keeps a faulty
  // one from running past it.
  std::array<char, sizeof dotted + 1> terminated{};
  std::memcpy(terminated.data(), dotted.data(), dotted.size());
  return cStringToText(terminated.data());
}

EchoHop sendEchoWithTtl(platform::IcmpEcho& icmp, platform::IcmpHandle handle, std::uint32_t destination,
                        int payloadLength, EchoReplyBuffer& reply, const platform::EchoOptions& options,
                        const TraceRowFiller& fillRow) {
  // A negative length cast to size_t would ask for a huge payload, so it counts as 0.
  const Bytes payload(static_cast<std::size_t>(payloadLength < 0 ? 0 : payloadLength), 'a');
  const std::uint32_t replies = icmp.sendEcho(handle, destination, payload, options, reply, kTraceEchoTimeoutMs);
  const platform::EchoReplyRecord record = platform::readEchoReply(reply);
  EchoHop hop;
  // The caller gets the filler's text, not the raw address, so a silent hop shown as "*" cannot
  // match a dotted target.
  hop.replyAddress = fillRow(options.ttl, static_cast<std::int32_t>(record.roundTripTime),
                             addressToText(icmp, record.address));
  hop.result = replies == 1 ? 0 : 1;
  return hop;
}

}  // namespace korvane::tools
