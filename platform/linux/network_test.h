#pragma once

#include <string>

#include "platform/network.h"

namespace korvane::platform::linux_host {

// The kernel's routing tables, as /proc shows them.
struct RouteTables {
  std::string ipv4 = "/proc/net/route";
  std::string ipv6 = "/proc/net/ipv6_route";
};

// True when some routing table holds a usable default route: one that is up, not a
// reject route and not on the loopback device. A table that cannot be read holds none.
bool hasDefaultRoute(const RouteTables& tables);

// Online when the machine has a default route and the test page answers with a body.
// The page is asked through `http`, so its limits bound the test: a page that does not
// answer in time counts as offline. Without a route nothing is requested. An empty test
// page leaves the route alone to decide.
class RouteAndPageNetworkTest final : public NetworkTest {
 public:
  RouteAndPageNetworkTest(HttpClient& http, Text testPage, RouteTables tables = {});

  bool online() override;

 private:
  HttpClient& http_;
  const Text testPage_;
  const RouteTables tables_;
};

}  // namespace korvane::platform::linux_host
