/*
 * Decides whether the machine is online by reading the kernel's route tables as text and then,
 * when a route exists, fetching a page. Each table goes line by line through the parser for its
 * own column layout, and both parsers share the checks on zero fields, device and flags. The first
 * matching line ends the search. No result is kept, so each call reads the tables afresh.
 */
#include "platform/linux/network_test.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <utility>

namespace korvane::platform::linux_host {
namespace {

// Route flags of <linux/route.h>.
constexpr unsigned kRouteUp = 0x0001;
constexpr unsigned kRouteReject = 0x0200;

// The parse stops at the first character that is not a hex digit, so it must reach the end of the
// field: "0003" gives 3, while "00g1" is refused.
bool hexValue(const std::string& field, unsigned long& value) {
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value, 16);
  return error == std::errc() && stop == end && !field.empty();
}

bool allZero(const std::string& field) {
  return !field.empty() && field.find_first_not_of('0') == std::string::npos;
}

bool usable(const std::string& device, const std::string& flagsField) {
  unsigned long flags = 0;
  // Flags 0003 pass; 0201 is up but a reject route, so it fails.
  return device != "lo" && hexValue(flagsField, flags) && (flags & kRouteUp) != 0 &&
         (flags & kRouteReject) == 0;
}

// Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT, after a header.
bool ipv4LineIsDefault(const std::string& line) {
  std::istringstream in(line);
  std::string device, destination, gateway, flags, refCount, use, metric, mask;
  if (!(in >> device >> destination >> gateway >> flags >> refCount >> use >> metric >> mask)) return false;
  return allZero(destination) && allZero(mask) && usable(device, flags);
}

// Destination, its prefix length, source, its prefix length, next hop, metric, RefCnt,
// Use, Flags, device; no header.
bool ipv6LineIsDefault(const std::string& line) {
  std::istringstream in(line);
  std::string destination, prefix, source, sourcePrefix, nextHop, metric, refCount, use, flags, device;
  if (!(in >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refCount >> use >>
        flags >> device))
    return false;
  return destination.size() == 32 && allZero(destination) && allZero(prefix) && usable(device, flags);
}

bool tableHasDefault(const std::string& path, bool (*isDefault)(const std::string&)) {
  std::ifstream table(path);
  std::string line;
  while (std::getline(table, line))
    if (isDefault(line)) return true;
  return false;
}

}  // namespace

bool hasDefaultRoute(const RouteTables& tables) {
  return tableHasDefault(tables.ipv4, ipv4LineIsDefault) || tableHasDefault(tables.ipv6, ipv6LineIsDefault);
}

RouteAndPageNetworkTest::RouteAndPageNetworkTest(HttpClient& http, Text testPage, RouteTables tables)
    : http_(http), testPage_(std::move(testPage)), tables_(std::move(tables)) {}

bool RouteAndPageNetworkTest::online() {
  if (!hasDefaultRoute(tables_)) return false;
  return testPage_.empty() || !http_.get(testPage_).empty();
}

}  // namespace korvane::platform::linux_host
