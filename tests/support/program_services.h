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
  // `web` stands in for the scripted HTTP where a test talks to real servers.
  template <typename Window>
  platform::Platform platformOn(Window& window, platform::HttpClient* web = nullptr) {
    return {window,  window, window,   window,           files,   ini,   codePage,
            threads, ping,   resolver, web ? *web : http, network, regex, icmp};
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
