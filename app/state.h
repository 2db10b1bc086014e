#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "app/endpoints.h"
#include "app/source_pages.h"
#include "platform/text.h"
#include "platform/threads.h"

namespace korvane::app {

using platform::ThreadHandle;

// The flags and markers of one source list. They are shared by the UI thread and the
// list's workers, so each is a whole 32-bit atomic word.
struct ListFlags {
  std::atomic<std::int32_t> running{0};
  std::atomic<std::int32_t> finished{0};
  std::array<std::atomic<ThreadHandle>, 3> columnThreads{};
  // A load of this list is under way (on the UI thread or a start-up loader thread).
  std::atomic<std::int32_t> loading{0};
  // A row re-ping of this list is under way.
  std::atomic<std::int32_t> rowReping{0};

  // Whole-list ping runs: the toggle counts every start here, and a column worker writes
  // cells, clears its marker and restores the page only while the run that started it is
  // still the list's current run, so a stopped run never acts on the run after it.
  std::atomic<std::uint32_t> pingRun{0};
};

// Every global of the program, owned by one program instance so that tests can run many
// programs side by side.
struct State {
  Text appVersion;
  // Read at start-up, before any worker starts; read-only from then on.
  Endpoints endpoints;
  std::atomic<ThreadHandle> updateThread{0};
  std::array<std::atomic<ThreadHandle>, 4> loaderThreads{};

  std::array<ListFlags, 4> lists{};  // by listIndex
  ListFlags& list(ListId id) { return lists[listIndex(id)]; }
  ListFlags& list(const SourcePage& page) { return list(page.listId); }
  std::atomic<ThreadHandle> customLocationThread{0};

  // UI thread only.
  std::int32_t sortDescending = 0;
  ListId popupListId = ListId::None;
  Text usableGoAgentIps;

  // Set once the user has been told that this machine cannot send echoes.
  std::atomic<std::int32_t> pingNoticeShown{0};

  std::atomic<std::int32_t> singlePingRunning{0};
  std::atomic<std::int32_t> traceRunning{0};
  std::atomic<std::int32_t> traceRow{0};
};

}  // namespace korvane::app
