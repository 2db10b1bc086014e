#include "tests/support/program_harness.h"

#include <filesystem>

#include "main/system.h"
#include "platform/linux/pcre2_regex.h"

namespace korvane::testing {

ProgramHarness::ProgramHarness()
    : files(codePage, programFolder.path(), programFolder.path() + "/desktop/"),
      ini(codePage),
      regex(std::make_unique<platform::linux_host::Pcre2RegexEngine>()),
      platform{window, window, window, window, files,   ini,   codePage,
               threads, ping,  resolver, http,  network, *regex, icmp},
      program(platform) {
  std::filesystem::create_directories(programFolder.path() + "/desktop");
  registerAllHandlers(program);
}

ProgramHarness::~ProgramHarness() { stop(); }

void ProgramHarness::start() {
  windowThread_ = std::thread([this] { entryResult_ = program.programEntry(); });
  window.waitLoaded();
}

void ProgramHarness::stop() {
  if (windowThread_.joinable()) {
    if (!window.ended()) window.endProgram(0);
    windowThread_.join();
  }
  ping.shutdown();
  threads.joinAll();
}

void ProgramHarness::writeFile(const Text& path, const Bytes& bytes) { files.writeWhole(path, bytes); }

std::optional<Bytes> ProgramHarness::readFile(const Text& path) { return files.readWhole(path); }

void ProgramHarness::writeConfig(const std::map<Text, Text>& values) {
  for (const auto& [key, value] : values) ini.write(file("config.ini"), "设置", key, value);
}

Text ProgramHarness::config(const Text& key, const Text& fallback) {
  return ini.read(file("config.ini"), "设置", key, fallback);
}

}  // namespace korvane::testing
