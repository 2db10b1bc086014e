/*
 * Turns settings from config.ini into the endpoints and HTTP limits the program uses. Both read
 * functions go through a SettingsReader, which works out the file's path once and then needs just
 * a key and a default for each value.
 */
#include "app/endpoints.h"

#include <algorithm>

#include "app/settings.h"
#include "app/text_helpers.h"

namespace korvane::app {
namespace {

class SettingsReader {
 public:
  // Keeps a reference to ini, which must outlive the reader; files is used in the constructor
  // alone.
  SettingsReader(platform::IniFiles& ini, platform::Files& files)
      : ini_(ini), path_(files.programFolder() + "/" + kConfigFile) {}
  Text operator()(const Text& key, const Text& fallback) {
    return ini_.read(path_, kSettingsSection, key, fallback);
  }

 private:
  platform::IniFiles& ini_;
  Text path_;
};

// A value under 1 gives way to the fallback, and the cap applies to either: 0 with fallback 10
// gives 10000, while 100000 is cut to 86400 seconds, or 86400000 ms.
int secondsAsMs(const Text& value, const Text& fallback) {
  constexpr int kLongest = 24 * 60 * 60;  // keeps the product within an int
  int seconds = textToInteger(value);
  if (seconds < 1) seconds = textToInteger(fallback);
  return std::min(seconds, kLongest) * 1000;
}

}  // namespace

Endpoints readEndpoints(platform::IniFiles& ini, platform::Files& files) {
  SettingsReader read(ini, files);
  Endpoints e;
  e.listLocationHost = read(kListLocationHostKey, kDefaultListLocationHost);
  e.publicLocationHost = read(kPublicLocationHostKey, kDefaultPublicLocationHost);
  e.updateHost = read(kUpdateHostKey, kDefaultUpdateHost);
  e.helpHost = read(kHelpHostKey, kDefaultHelpHost);
  e.networkTestPage = read(kNetworkTestPageKey, kDefaultNetworkTestPage);
  return e;
}

platform::HttpLimits readHttpLimits(platform::IniFiles& ini, platform::Files& files) {
  SettingsReader read(ini, files);
  platform::HttpLimits limits;
  limits.connectTimeoutMs =
      secondsAsMs(read(kHttpConnectTimeoutKey, kDefaultHttpConnectTimeout), kDefaultHttpConnectTimeout);
  limits.totalTimeoutMs =
      secondsAsMs(read(kHttpTotalTimeoutKey, kDefaultHttpTotalTimeout), kDefaultHttpTotalTimeout);
  return limits;
}

Text httpUrl(const Text& host, const Text& pathAndQuery) {
  if (host.empty()) return {};
  return "http://" + host + pathAndQuery;
}

}  // namespace korvane::app
