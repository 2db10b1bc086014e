#pragma once

#include <map>
#include <memory>
#include <thread>

#include "app/program.h"
#include "platform/headless/headless_window.h"
#include "platform/headless/tracked_threads.h"
#include "platform/linux/ini_file.h"
#include "platform/linux/iconv_code_page.h"
#include "platform/linux/posix_files.h"
#include "tests/support/doubles.h"
#include "tests/support/temp_folder.h"

namespace korvane::testing {

// A whole program on the headless window, with its own program folder on disk, real
// files and ini, and scripted network services. start() runs the program's entry on a
// window thread of its own; the destructor ends the program and joins every thread.
class ProgramHarness {
 public:
  ProgramHarness();
  ~ProgramHarness();
  ProgramHarness(const ProgramHarness&) = delete;
  ProgramHarness& operator=(const ProgramHarness&) = delete;

  void start();
  // Ends the program, as a test would by other means than the tray menu, and waits.
  void stop();

  Text folder() const { return programFolder.path(); }
  Text file(const Text& name) const { return programFolder.path() + "/" + name; }
  void writeFile(const Text& path, const Bytes& bytes);
  std::optional<Bytes> readFile(const Text& path);
  void writeConfig(const std::map<Text, Text>& values);
  Text config(const Text& key, const Text& fallback = "<missing>");

  platform::headless::HeadlessWindow& ui() { return window; }
  // Joins every worker the program started so far.
  void joinWorkers() { threads.joinAll(); }

  TempFolder programFolder;
  platform::linux_host::IconvCodePage codePage;
  platform::linux_host::PosixFiles files;
  platform::linux_host::WindowsIniFiles ini;
  platform::headless::HeadlessWindow window;
  platform::headless::TrackedThreads threads;
  ScriptedPing ping;
  ScriptedResolver resolver;
  ScriptedHttp http;
  FixedNetworkTest network;
  std::unique_ptr<platform::RegexEngine> regex;
  NoIcmpEcho icmp;
  platform::Platform platform;
  app::Program program;

 private:
  std::thread windowThread_;
  int entryResult_ = -1;
};

}  // namespace korvane::testing
