/*
 * Builds a temporary program folder with a desktop folder in it, and gives tests short ways to its
 * files and settings and a common end for the worker threads.
 */
#include "tests/support/program_services.h"

#include <filesystem>

#include "app/settings.h"

namespace korvane::testing {

ProgramServices::ProgramServices()
    : files(codePage, programFolder.path(), programFolder.path() + "/desktop/"), ini(codePage) {
  std::filesystem::create_directories(programFolder.path() + "/desktop");
}

void ProgramServices::writeFile(const Text& path, const Bytes& bytes) { files.writeWhole(path, bytes); }

std::optional<Bytes> ProgramServices::readFile(const Text& path) { return files.readWhole(path); }

void ProgramServices::writeConfig(const std::map<Text, Text>& values) {
  for (const auto& [key, value] : values)
    ini.write(file(app::kConfigFile), app::kSettingsSection, key, value);
}

Text ProgramServices::config(const Text& key, const Text& fallback) {
  return ini.read(file(app::kConfigFile), app::kSettingsSection, key, fallback);
}

void ProgramServices::endWorkers() {
  // The gates open before the join: a worker still held at one of them would never return, and
  // joinAll() would wait for it forever.
  ping.shutdown();
  http.shutdown();
  icmp.shutdown();
  threads.joinAll();
}

}  // namespace korvane::testing
