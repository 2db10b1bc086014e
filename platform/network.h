#pragma once

#include <cstddef>

#include "platform/text.h"

namespace korvane::platform {

// `core_ping`: round-trip time in whole milliseconds of the first echo reply, or -1
// when none came within the time-out or the host has no address.
class PingService {
 public:
  virtual ~PingService() = default;
  virtual int core_ping(const Text& host, int timeoutMs) = 0;
  // False when this machine lets the program open no ICMP socket at all, so that every
  // -1 would be a failure rather than a silent host.
  virtual bool echoesAllowed() { return true; }
};

// First IPv4 address of a name as dotted text; a dotted address gives itself; "" when
// it cannot be resolved.
class NameResolver {
 public:
  virtual ~NameResolver() = default;
  virtual Text resolveIpv4(const Text& host) = 0;
};

// Bounds on one request, so that no server can hold a worker or its memory for ever.
struct HttpLimits {
  int connectTimeoutMs = 10'000;
  int totalTimeoutMs = 30'000;
  std::size_t maxBodyBytes = 4 * 1024 * 1024;  // a longer reply counts as failed
};

// The response body whatever the status; "" when the server cannot be reached, does not
// answer within the limits or sends more than they allow.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual Bytes get(const Text& url) = 0;
};

// True when the system reports a connection and a fixed public page opens.
class NetworkTest {
 public:
  virtual ~NetworkTest() = default;
  virtual bool online() = 0;
};

}  // namespace korvane::platform
