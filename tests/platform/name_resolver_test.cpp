/*
 * Checks how GetaddrinfoResolver turns a host text into an IPv4 address, with an empty string for
 * failure. Dotted texts are tested directly, as they need no lookup, while names are resolved
 * inside a scratch namespace so that the outcome does not depend on the machine's network.
 */
#include "platform/linux/name_resolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/scratch_namespace.h"

namespace korvane::platform::linux_host {
namespace {

using korvane::testing::ScratchNamespace;

struct Case {
  std::string host;
  std::string address;
};

TEST(GetaddrinfoResolver, DottedTextsAreReadStrictlyAndNeverLookedUp) {
  // Four plain decimal parts are required: short forms, leading zeros, a trailing dot and numbers
  // above 255 all fail. The last row passes its length, 12, so that the zero byte and the ".5"
  // behind it stay in the string; code that stopped at the zero byte would accept it as 127.0.0.1.
  const std::vector<Case> cases = {
      {"127.0.0.1", "127.0.0.1"},
      {"10.200.3.4", "10.200.3.4"},
      {"0.0.0.0", "0.0.0.0"},
      {"255.255.255.255", "255.255.255.255"},
      {"", ""},
      {"1.2.3", ""},
      {"999.1.1.1", ""},
      {"1.2.3.4.5", ""},
      {"01.2.3.4", ""},
      {"127.0.0.1.", ""},
      {"1..2.3", ""},
      {".", ""},
      {std::string(10 * 1024, '1'), ""},
      {std::string(10 * 1024, 'a'), ""},
      {std::string("127.0.0.1\0.5", 12), ""},
  };
  GetaddrinfoResolver resolver;
  for (const Case& c : cases) EXPECT_EQ(resolver.resolveIpv4(c.host), c.address) << c.host.substr(0, 40);
}

// Inside the namespace a name that /etc/hosts lacks cannot reach a name server.
TEST(GetaddrinfoResolver, NamesGiveTheirFirstIpv4Address) {
  ScratchNamespace ns;
  if (!ns.ok()) GTEST_SKIP() << ns.problem();
  const std::vector<Case> cases = {
      {"localhost", "127.0.0.1"},
      {"not-a-host", ""},
      {"no-such-host.invalid", ""},
  };
  // Results are gathered inside the namespace and compared outside it, after the sizes are known
  // to match.
  std::vector<std::string> got;
  ASSERT_TRUE(ns.inside([&] {
    GetaddrinfoResolver resolver;
    for (const Case& c : cases) got.push_back(resolver.resolveIpv4(c.host));
  }));
  ASSERT_EQ(got.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(got[i], cases[i].address) << cases[i].host;
}

}  // namespace
}  // namespace korvane::platform::linux_host
