/*
 * Reads and changes the in-memory units: captions, flags, geometry, tab pages and list rows. Each
 * operation goes through call() or callVoid(), so a worker blocks until the window's thread has
 * done it, and a call after the program's end has no effect and gives the fallback value. Units
 * are looked up by name through find(), which reports an unknown one; the operation then does
 * nothing or returns a neutral value. Rows and columns count from 0, and indexes out of range are
 * ignored unless a method says otherwise.
 */
#include <algorithm>
#include <utility>

#include "platform/headless/headless_call.h"

// The unit and list-view operations of the runtime, each run on the window's thread.
namespace korvane::platform::headless {

Text HeadlessWindow::caption(const Text& unit) {
  // The lambda names its return type because its two results, a stored text and a new one, must
  // come out as one copied value.
  return call<Text>(
      [this, unit]() -> Text {
        auto* u = find(unit);
        return u ? u->caption : Text();
      },
      Text());
}

void HeadlessWindow::setCaption(const Text& unit, const Text& text) {
  callVoid([this, unit, text] {
    auto* u = find(unit);
    if (!u) return;
    u->caption = text;
    // Setting an edit box raises the event even when the text is the same, unlike type(), which
    // stays silent then.
    if (u->definition.kind == UnitKind::EditBox) raise(unit, Event::ContentChanged);
  });
}

// Reports the unit's own flag only; a disabled or hidden parent does not show here, but
// reachable() takes it into account.
bool HeadlessWindow::isEnabled(const Text& unit) {
  return call<bool>(
      [this, unit] {
        auto* u = find(unit);
        return u && u->enabled;
      },
      false);
}

void HeadlessWindow::setEnabled(const Text& unit, bool enabled) {
  callVoid([this, unit, enabled] {
    if (auto* u = find(unit)) u->enabled = enabled;
  });
}

bool HeadlessWindow::isVisible(const Text& unit) {
  return call<bool>(
      [this, unit] {
        auto* u = find(unit);
        return u && u->visible;
      },
      false);
}

// Children keep their own flags, so they come back as they were when the parent is shown again.
void HeadlessWindow::setVisible(const Text& unit, bool visible) {
  callVoid([this, unit, visible] {
    if (auto* u = find(unit)) u->visible = visible;
  });
}

Rect HeadlessWindow::geometry(const Text& unit) {
  return call<Rect>(
      [this, unit] {
        auto* u = find(unit);
        return u ? u->geometry : Rect{};
      },
      Rect{});
}

// Raises the event when either side differs from the old size: 800 by 600 set to 800 by 600 again
// raises nothing. Callers store the new size first, so handlers read the new geometry.
void HeadlessWindow::windowSizeChanged(int oldWidth, int oldHeight) {
  const auto& g = units_[windowName_].geometry;
  if (g.width != oldWidth || g.height != oldHeight) raise(windowName_, Event::SizeChanged);
}

// Moving raises no event, even for the window itself.
void HeadlessWindow::setLeft(const Text& unit, int left) {
  callVoid([this, unit, left] {
    if (auto* u = find(unit)) u->geometry.left = left;
  });
}

void HeadlessWindow::setTop(const Text& unit, int top) {
  callVoid([this, unit, top] {
    if (auto* u = find(unit)) u->geometry.top = top;
  });
}

void HeadlessWindow::setWidth(const Text& unit, int width) {
  callVoid([this, unit, width] {
    auto* u = find(unit);
    if (!u) return;
    const Rect old = u->geometry;
    u->geometry.width = width;
    // Only the window has a size event; other units change silently.
    if (unit == windowName_) windowSizeChanged(old.width, old.height);
  });
}

void HeadlessWindow::setHeight(const Text& unit, int height) {
  callVoid([this, unit, height] {
    auto* u = find(unit);
    if (!u) return;
    const Rect old = u->geometry;
    u->geometry.height = height;
    if (unit == windowName_) windowSizeChanged(old.width, old.height);
  });
}

int HeadlessWindow::currentPage(const Text& tabs) {
  return call<int>(
      [this, tabs] {
        auto* u = find(tabs);
        return u ? u->page : 0;
      },
      0);
}

// Raises no PageChanged, which comes only from a user's pick in pickTab(). A page out of range
// leaves the current one.
void HeadlessWindow::setCurrentPage(const Text& tabs, int page) {
  callVoid([this, tabs, page] {
    auto* u = find(tabs);
    if (u && page >= 0 && page < static_cast<int>(u->definition.pages.size())) u->page = page;
  });
}

int HeadlessWindow::rowCount(const Text& list) {
  return call<int>(
      [this, list] {
        auto* u = find(list);
        return u ? static_cast<int>(u->rows.size()) : 0;
      },
      0);
}

// Returns the new row's index, so a list of 3 rows gives 3, or -1 when the list is unknown.
int HeadlessWindow::appendRow(const Text& list) {
  return call<int>(
      [this, list] {
        auto* u = find(list);
        if (!u) return -1;
        // A row gets one empty cell per column. Later cell access is bounded by this count.
        u->rows.push_back(Row{std::vector<Text>(u->columnWidths.size()), 0, false});
        return static_cast<int>(u->rows.size()) - 1;
      },
      -1);
}

void HeadlessWindow::insertRow(const Text& list, int index) {
  callVoid([this, list, index] {
    auto* u = find(list);
    if (!u) return;
    // An index out of range is moved to the nearest end: in a list of 3 rows, -1 inserts at the
    // top and 99 after the last row.
    const auto at = std::clamp(index, 0, static_cast<int>(u->rows.size()));
    u->rows.insert(u->rows.begin() + at, Row{std::vector<Text>(u->columnWidths.size()), 0, false});
  });
}

// Columns and their widths stay.
void HeadlessWindow::deleteAllRows(const Text& list) {
  callVoid([this, list] {
    if (auto* u = find(list)) u->rows.clear();
  });
}

// An empty text can mean an empty cell, a position out of range or an unknown list.
Text HeadlessWindow::cell(const Text& list, int row, int column) {
  return call<Text>(
      [this, list, row, column]() -> Text {
        auto* u = find(list);
        if (!u || row < 0 || row >= static_cast<int>(u->rows.size())) return {};
        const auto& cells = u->rows[row].cells;
        if (column < 0 || column >= static_cast<int>(cells.size())) return {};
        return cells[column];
      },
      Text());
}

void HeadlessWindow::setCell(const Text& list, int row, int column, const Text& text) {
  callVoid([this, list, row, column, text] {
    auto* u = find(list);
    if (!u || row < 0 || row >= static_cast<int>(u->rows.size())) return;
    auto& cells = u->rows[row].cells;
    if (column < 0 || column >= static_cast<int>(cells.size())) return;
    cells[column] = text;
  });
}

int HeadlessWindow::columnWidth(const Text& list, int column) {
  return call<int>(
      [this, list, column] {
        auto* u = find(list);
        if (!u || column < 0 || column >= static_cast<int>(u->columnWidths.size())) return 0;
        return u->columnWidths[column];
      },
      0);
}

void HeadlessWindow::setColumnWidth(const Text& list, int column, int width) {
  callVoid([this, list, column, width] {
    auto* u = find(list);
    if (u && column >= 0 && column < static_cast<int>(u->columnWidths.size()))
      u->columnWidths[column] = width;
  });
}

// The first selected row, or -1 when none is selected.
int HeadlessWindow::currentRow(const Text& list) {
  return call<int>(
      [this, list] {
        auto* u = find(list);
        if (!u) return -1;
        for (std::size_t i = 0; i < u->rows.size(); ++i)
          if (u->rows[i].selected) return static_cast<int>(i);
        return -1;
      },
      -1);
}

// Selects exactly one row and clears the others, without raising an event. A row out of range,
// such as -1, clears the whole selection.
void HeadlessWindow::setCurrentRow(const Text& list, int row) {
  callVoid([this, list, row] {
    auto* u = find(list);
    if (!u) return;
    for (std::size_t i = 0; i < u->rows.size(); ++i)
      u->rows[i].selected = static_cast<int>(i) == row;
  });
}

// New rows start with the value 0, so 0 does not tell a missing row from one whose value was never
// set.
std::uint32_t HeadlessWindow::itemValue(const Text& list, int row) {
  return call<std::uint32_t>(
      [this, list, row]() -> std::uint32_t {
        auto* u = find(list);
        if (!u || row < 0 || row >= static_cast<int>(u->rows.size())) return 0;
        return u->rows[row].itemValue;
      },
      0u);
}

void HeadlessWindow::setItemValue(const Text& list, int row, std::uint32_t value) {
  callVoid([this, list, row, value] {
    auto* u = find(list);
    if (u && row >= 0 && row < static_cast<int>(u->rows.size())) u->rows[row].itemValue = value;
  });
}

// Orders rows by their item values, not by their cells: compare gets the two values and param, and
// a negative result puts the first row ahead. Cells and selection move with their row, and rows
// that compare equal keep their order.
void HeadlessWindow::sortRows(const Text& list, const RowCompare& compare, std::uint32_t param) {
  // The comparison can be captured by reference because callVoid() does not return until the sort
  // has run or been given up.
  callVoid([this, list, &compare, param] {
    auto* u = find(list);
    if (!u) return;
    std::stable_sort(u->rows.begin(), u->rows.end(), [&](const Row& a, const Row& b) {
      return compare(a.itemValue, b.itemValue, param) < 0;
    });
  });
}

// There is no stacking order here, so there is nothing to change.
void HeadlessWindow::bringToFront() {}

Point HeadlessWindow::cursorPosition() {
  return call<Point>([this] { return cursor_; }, Point{});
}
}  // namespace korvane::platform::headless
