#pragma once

#include <vector>

#include "app/program.h"

namespace korvane::workbench {

struct HostsEntry {
  Text address;
  Text hostName;
  friend bool operator==(const HostsEntry&, const HostsEntry&) = default;
};

// The rows of a hosts text: CR LF lines, "#" as the very first byte marks a comment, and
// fields cut at single blanks; the host name is the first non-empty field after the
// address.
std::vector<HostsEntry> parseHostsText(const Text& text);

// `loadHostsList`: the file named by the Hosts page's path label into its list.
void loadHostsList(app::Program& program);

}  // namespace korvane::workbench
