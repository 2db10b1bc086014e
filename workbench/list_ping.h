#pragma once

#include <atomic>
#include <cstdint>

#include "app/program.h"
#include "app/source_pages.h"

namespace korvane::workbench {

inline constexpr int kPingTimeoutMs = 2000;
inline const Text kPingCaption = "Ping";
inline const Text kStopCaption = "停止";
// Written into every Ping cell before it is measured.
inline const Text kUnpingedCell = "0";

// The Ping cell of one core_ping result: "*" for -1, else the milliseconds and "ms".
Text pingCellText(int ms);

// Starts a whole-list ping of the page when its Ping button reads "Ping", else asks the
// running one to stop. Window thread.
void toggleListPing(app::Program& program, const app::SourcePage& page);

// Sweeps the list into the Ping column of `slot` (1 to 3) for the run numbered `run`.
void listPingColumnWorker(app::Program& program, const app::SourcePage& page,
                          std::uint32_t run, int slot);

// The end of any worker of a whole-list run: clears `ownMarker` and, when no worker of the
// run is left, gives the page back. Does nothing once a later run of the list has started,
// since the markers and the page then belong to that run.
void endListPingWorker(app::Program& program, const app::SourcePage& page, std::uint32_t run,
                       std::atomic<app::ThreadHandle>& ownMarker);

// The whole-list ping's toggle and the row re-ping of the list menu.
void registerListPingHandlers(app::Program& program);

}  // namespace korvane::workbench
