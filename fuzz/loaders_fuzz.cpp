// Feeds arbitrary bytes to the rules that turn source files into rows: the split, the
// hosts lines, the address search, the ini reader and the text helpers. None may crash,
// and every row must be a part of the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/text_helpers.h"
#include "platform/linux/ini_file.h"
#include "platform/linux/pcre2_regex.h"
#include "workbench/custom_loader.h"
#include "workbench/hosts_loader.h"
#include "workbench/split.h"

namespace {

void requirePartOf(const std::string& piece, const std::string& input) {
  if (input.find(piece) == std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvane;
  const std::string input(reinterpret_cast<const char*>(data), size);

  for (const char* separator : {"|", "\r\n", " "})
    for (const auto& piece : workbench::splitText(input, separator)) requirePartOf(piece, input);

  for (const auto& entry : workbench::parseHostsText(input)) {
    requirePartOf(entry.address, input);
    requirePartOf(entry.hostName, input);
  }

  static platform::linux_host::Pcre2RegexEngine engine;
  static const auto pattern = engine.compile(workbench::kAddressPattern);
  if (!pattern) std::abort();
  for (const auto& address : workbench::findAddresses(*pattern, input)) {
    requirePartOf(address, input);
    if (address.size() < 7 || address.size() > 15) std::abort();
  }

  const auto value = platform::linux_host::iniRead(input, "iplist", "google_cn", "");
  if (value.size() >= 10240) std::abort();
  platform::linux_host::iniWrite(input, "iplist", "google_cn", input);

  app::textBetween(input, "\"", "\"", 0, false);
  app::textBetween(input, "#", ",", static_cast<std::int32_t>(size % 17), true);
  app::textToInteger(input);
  return 0;
}
