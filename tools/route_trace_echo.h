#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/icmp_echo.h"
#include "platform/message_boxes.h"
#include "platform/text.h"

namespace korvane::tools {

// The route trace's own calls into the socket library and the ICMP echo operations. They
// run on the trace's worker thread.

inline constexpr std::size_t kEchoReplySize = 287;
inline constexpr std::uint32_t kTraceEchoTimeoutMs = 2400;
inline constexpr int kTracePayloadLength = 32;
inline const Text kWinsockFailedMessage = "Winsock.dll konnte nicht initialisiert werden.";
inline const Text kNoHostMessage = "Kein Host gefunden.";

// One run's reply buffer: the platform's record at its start, room for the answer's data
// after it. A run keeps one for all its echoes.
using EchoReplyBuffer = std::array<unsigned char, kEchoReplySize>;

// `startWinsock`: true when the socket library started; each true result is owed one
// releaseSockets. Shows no message.
bool startWinsock(platform::IcmpEcho& icmp);

// `resolveHostToIp`: the first IPv4 address of a name or dotted text, its bytes written
// as decimals joined by "." in the order they are stored. "" after a box when the socket
// library does not start or the host has no address. Starts and releases the library
// for itself.
Text resolveHostToIp(platform::IcmpEcho& icmp, platform::MessageBoxes& boxes, const Text& host);

// `cStringToText`: a text of the system's own holding the bytes up to the first zero.
Text cStringToText(const char* text);

// `addressToText`: the dotted form of an address in network byte order.
Text addressToText(platform::IcmpEcho& icmp, std::uint32_t address);

// The trace's row filler, handed each hop after its echo: the hop number, the time and
// the address text that the reply buffer holds; gives back the address text as its row
// shows it ("*" in place of 0.0.0.0).
using TraceRowFiller = std::function<Text(std::uint8_t hop, std::int32_t roundTripMs, const Text& address)>;

struct EchoHop {
  int result = 1;    // 0 when the platform reported exactly one answer, else 1
  Text replyAddress;  // as the row filler gave it back
};

// `sendEchoWithTtl`: one echo of `payloadLength` bytes of "a" with the options' time-to-live
// and the 2400 ms time-out into the run's reply buffer, whose record then goes to `fillRow`
// whatever the echo's outcome.
EchoHop sendEchoWithTtl(platform::IcmpEcho& icmp, platform::IcmpHandle handle, std::uint32_t destination,
                        int payloadLength, EchoReplyBuffer& reply, const platform::EchoOptions& options,
                        const TraceRowFiller& fillRow);

}  // namespace korvane::tools
