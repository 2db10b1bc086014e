#pragma once

#include <cstdlib>
#include <string>

#include "tests/platform/scratch_namespace.h"

namespace korvane::testing {

// Four namespaces of the test's own in a row, on 10.200.0.0/16 alone:
//   client 10.200.11.1 - 10.200.11.2 first router 10.200.12.1
//                      - 10.200.12.2 second router 10.200.13.1 - 10.200.13.2 target
// Both routers forward and send every ICMP error they owe at once, with no rate limit.
// Nothing else is routed, so no echo leaves the chain. 10.200.13.99 sits on the target's
// link and never answers: the second router sends to a hardware address that nobody has.
class RouterChain {
 public:
  static constexpr const char* kClient = "10.200.11.1";
  static constexpr const char* kFirstRouter = "10.200.11.2";
  static constexpr const char* kSecondRouter = "10.200.12.2";
  static constexpr const char* kTarget = "10.200.13.2";
  static constexpr const char* kSilentHost = "10.200.13.99";

  RouterChain() : problem_(build()) {}

  bool ok() const { return problem_.empty(); }
  const std::string& problem() const { return problem_; }

  // The router keeps every time-exceeded message to itself, by an nftables rule in its
  // own namespace; false, with a problem to skip on, where nft is missing or refuses.
  bool silenceTimeExceeded(ScratchNamespace& router) {
    if (std::system("command -v nft >/dev/null 2>&1") != 0) {
      note("the nft command is not installed");
      return false;
    }
    int status = -1;
    const bool joined = router.inside([&] {
      status = std::system(
          "nft -f - >/dev/null 2>&1 <<'EOF'\n"
          "table ip korvane_test {\n"
          "  chain out { type filter hook output priority 0; icmp type time-exceeded drop; }\n"
          "}\n"
          "EOF");
    });
    if (!joined || status != 0) note("nft refused the rule in " + router.name());
    return joined && status == 0;
  }

  ScratchNamespace client;
  ScratchNamespace first;
  ScratchNamespace second;
  ScratchNamespace target;

 private:
  // The first problem in building the chain, "" when it stands.
  std::string build() {
    for (ScratchNamespace* ns : {&client, &first, &second, &target})
      if (!ns->ok()) return ns->problem();
    if (!client.sysctl("net.ipv4.ping_group_range", "0 2147483647")) return client.problem();
    // An empty rate mask also spares the routers' errors the machine's shared ICMP budget,
    // which other tests running at the same time draw on.
    for (ScratchNamespace* router : {&first, &second}) {
      if (!router->sysctl("net.ipv4.ip_forward", "1") || !router->sysctl("net.ipv4.icmp_ratelimit", "0") ||
          !router->sysctl("net.ipv4.icmp_ratemask", "0"))
        return router->problem();
    }
    const bool linked = link(client, "kc0", "10.200.11.1/24", first, "kc1", "10.200.11.2/24") &&
                        link(first, "kf0", "10.200.12.1/24", second, "kf1", "10.200.12.2/24") &&
                        link(second, "ks0", "10.200.13.1/24", target, "ks1", "10.200.13.2/24");
    if (!linked) return "cannot link the chain's namespaces";
    const bool routed = client.ip("route add 10.200.0.0/16 via 10.200.11.2") &&
                        first.ip("route add 10.200.13.0/24 via 10.200.12.2") &&
                        second.ip("route add 10.200.11.0/24 via 10.200.12.1") &&
                        target.ip("route add 10.200.0.0/16 via 10.200.13.1") &&
                        second.ip("neigh replace 10.200.13.99 lladdr 02:00:0a:c8:0d:63 dev ks0 nud permanent");
    return routed ? "" : "cannot route the chain";
  }

  void note(const std::string& problem) {
    if (problem_.empty()) problem_ = problem;
  }

  static bool link(ScratchNamespace& a, const std::string& aEnd, const std::string& aAddress,
                   ScratchNamespace& b, const std::string& bEnd, const std::string& bAddress) {
    return a.ip("link add " + aEnd + " type veth peer name " + bEnd + " netns " + b.name()) &&
           a.ip("addr add " + aAddress + " dev " + aEnd) && a.ip("link set " + aEnd + " up") &&
           b.ip("addr add " + bAddress + " dev " + bEnd) && b.ip("link set " + bEnd + " up");
  }

  std::string problem_;
};

}  // namespace korvane::testing
