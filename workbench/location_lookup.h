#pragma once

#include <cstdint>
#include <optional>

#include "app/program.h"
#include "app/source_pages.h"

namespace korvane::workbench {

inline const Text kListLocationPath = "/ip/ip.php?ip=";

// A geolocation reply (a JSON array of strings, read without a JSON reader) as a location
// text: cut at every comma; fewer than four pieces is no location; otherwise each piece's
// text between its first two double quotes, joined by blanks, where empty texts before
// the first non-empty one leave no trace.
std::optional<Text> parseLocation(const Text& reply);

// `queryIpLocation`: the list-location endpoint's reply for the address, as local text.
// "" and "*" (a silent hop) give "" at once, as does an endpoint that is off or cannot be
// reached. Blocks the calling thread for the request.
Text queryIpLocation(app::Program& program, const Text& address);

// `locateCustomListIps`: the custom list's fourth worker of the run numbered `run`: fills
// the location column row by row until the rows are done or the run stops, then ends
// like the run's column workers.
void locateCustomListIps(app::Program& program, const app::SourcePage& page, std::uint32_t run);

}  // namespace korvane::workbench
