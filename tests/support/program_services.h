#pragma once

#include <map>
#include <optional>

#include "platform/headless/tracked_threads.h"
#include "platform/linux/ini_file.h"
#include "platform/linux/iconv_code_page.h"
#include "platform/linux/pcre2_regex.h"
#include "platform/linux/posix_files.h"
#include "platform/platform.h"
#include "tests/support/doubles.h"
#include "tests/support/scripted_icmp.h"
#include "tests/support/temp_folder.h"

namespace korvane::testing {

// Everything a test program needs besides its window: a program folder of its own on
// disk with real files, ini and regular expressions, and scripted network services.
class ProgramServices {
 public:
  ProgramServices();
  ProgramServices(const ProgramServices&) = delete;
  ProgramServices& operator=(const ProgramServices&) = delete;

  // The platform for a window that is every window-side service at once.
  // Real network services in the place of scripted ones, for tests that talk to real
  // servers or build their own network; nullptr keeps the scripted one.
  struct RealServices {
    platform::HttpClient* http = nullptr;
    platform::PingService* ping = nullptr;
    platform::NameResolver* resolver = nullptr;
    platform::IcmpEcho* icmp = nullptr;
  };

  template <typename Window>
  platform::Platform platformOn(Window& window, const RealServices& real = {}) {
    return {window,
            window,
            window,
            window,
            files,
            ini,
            codePage,
            threads,
            real.ping ? *real.ping : ping,
            real.resolver ? *real.resolver : resolver,
            real.http ? *real.http : http,
            network,
            regex,
            real.icmp ? *real.icmp : icmp};
  }

  Text folder() const { return programFolder.path(); }
  Text file(const Text& name) const { return programFolder.path() + "/" + name; }
  void writeFile(const Text& path, const Bytes& bytes);
  std::optional<Bytes> readFile(const Text& path);
  void writeConfig(const std::map<Text, Text>& values);
  Text config(const Text& key, const Text& fallback = "<missing>");
  // Lets held pings, requests and echoes go and joins every worker; call once the window
  // has ended.
  void endWorkers();

  TempFolder programFolder;
  platform::linux_host::IconvCodePage codePage;
  platform::linux_host::PosixFiles files;
  platform::linux_host::WindowsIniFiles ini;
  platform::headless::TrackedThreads threads;
  ScriptedPing ping;
  ScriptedResolver resolver;
  ScriptedHttp http;
  FixedNetworkTest network;
  platform::linux_host::Pcre2RegexEngine regex;
  ScriptedIcmpEcho icmp;
};

}  // namespace korvane::testing
