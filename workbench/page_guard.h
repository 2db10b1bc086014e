#pragma once

#include <optional>

#include "app/program.h"
#include "app/source_pages.h"

namespace korvane::workbench {

inline const Text kListLoadingMessage = "该列表正在载入，请稍后再试！";
inline const Text kListPingingMessage = "该列表正在Ping，请先停止Ping！";
// The user already stopped the run; its workers are finishing the echo under way.
inline const Text kListStoppingMessage = "该列表正在停止Ping，请稍后再试！";

// Workers of a list read and write it by row number, so a list is never loaded under its
// running whole-list ping or row re-ping, and only one load of a list runs at a time.
// Requests that would break this are refused with a message rather than waited for:
// the window's thread never waits for a worker.

// Marks the page as loading, or shows why it cannot be loaded now and returns false.
bool tryBeginLoad(app::Program& program, const app::SourcePage& page);
void endLoad(app::Program& program, const app::SourcePage& page);

// Runs the page's loader on this thread under its load mark, after setting its path label
// to `path` when one is given. A refused load shows why, changes nothing and gives false.
// For every load on the window's thread: opening, dropping, reloading, the batch.
bool runPageLoader(app::Program& program, const app::SourcePage& page,
                   const std::optional<Text>& path = std::nullopt);

// Holds a page's load mark for one scope.
class LoadMark {
 public:
  LoadMark(app::Program& program, const app::SourcePage& page)
      : program_(program), page_(page), held_(tryBeginLoad(program, page)) {}
  ~LoadMark() {
    if (held_) endLoad(program_, page_);
  }
  LoadMark(const LoadMark&) = delete;
  LoadMark& operator=(const LoadMark&) = delete;
  explicit operator bool() const { return held_; }

 private:
  app::Program& program_;
  const app::SourcePage& page_;
  bool held_;
};

}  // namespace korvane::workbench
