#pragma once

#include <string_view>
#include <vector>

#include "app/program.h"
#include "platform/regex.h"

namespace korvane::workbench {

// Four decimal numbers of 0 to 255 joined by dots; each number's alternatives are tried
// in order, so 1.2.3.256 gives 1.2.3.25. Not anchored.
inline const Text kAddressPattern =
    R"(((?:(?:25[0-5]|2[0-4]\d|((1\d{2})|([1-9]?\d)))\.){3}(?:25[0-5]|2[0-4]\d|((1\d{2})|([1-9]?\d)))))";

// Every match in text order, each search starting where the previous match ended, up
// to the first search that finds nothing. A match begins only where a character begins.
// The matches are byte ranges into `text`.
std::vector<platform::RegexMatch> findAddressRanges(const platform::CompiledPattern& pattern,
                                                    std::string_view text);
// The same matches as texts.
std::vector<Text> findAddresses(const platform::CompiledPattern& pattern, const Text& text);

// `loadCustomList`: every address the pattern finds in the file named by the custom
// page's path label. A file that cannot be read stops the load before the tail.
void loadCustomList(app::Program& program);

}  // namespace korvane::workbench
