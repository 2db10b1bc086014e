/*
 * Buffers rows and writes each batch in one window-thread step, so a caller must finish with
 * flush() or lose the remainder.
 */
#include "workbench/loader_rows.h"

#include <utility>

namespace korvane::workbench {

void LoaderRows::append(std::vector<Text> cells) {
  pending_.push_back(std::move(cells));
  if (pending_.size() >= kStep) flush();
}

int LoaderRows::flush() {
  if (pending_.empty()) return lastRow_;
  ui_.runOnWindowThread([this] {
    for (const auto& cells : pending_) {
      const int row = ui_.appendRow(list_);
      // A failed append drops the rest of the batch, and lastRow_ stays at the last row filled.
      if (row < 0) return;
      for (std::size_t column = 0; column < cells.size(); ++column)
        ui_.setCell(list_, row, static_cast<int>(column), cells[column]);
      lastRow_ = row;
    }
  });
  pending_.clear();
  return lastRow_;
}

}  // namespace korvane::workbench
