#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>

#include "platform/text.h"
#include "platform/window_definition.h"

namespace korvane::platform {

struct EventArgs {
  Text unit;       // the unit that raised the event (the menu for a menu item)
  int number = 0;  // kind, column, ...
  Text text;       // dropped paths
};

// Called on the window's thread for every bound event; the result matters only for a
// close request, where false refuses it.
using Dispatcher = std::function<bool(const Text& handler, const EventArgs& args)>;

// Items hidden or disabled for one showing of a popup menu, by caption.
struct MenuShowing {
  std::set<Text> hidden;
  std::set<Text> disabled;
};

// Which corner of a popup menu stands at the given point.
enum class MenuAnchor { TopLeft, TopRight };

using RowCompare = std::function<int(std::uint32_t first, std::uint32_t second, std::uint32_t param)>;

// The window and its units, addressed by unit name. Every operation may be called from
// any thread: one made by a worker runs on the window's thread while the worker waits,
// and the window's thread never waits for a worker. Once the program has ended, calls
// change nothing and read as empty. A unit name that the window definition lacks is
// reported as a wiring fault, changes nothing and reads as empty.
class WindowRuntime {
 public:
  virtual ~WindowRuntime() = default;

  // Builds the window and its units, raises Created and then SizeChanged, shows it.
  virtual void load(const WindowDefinition& definition, Dispatcher dispatcher) = 0;
  // Runs until endProgram; returns the exit code.
  virtual int runMessageLoop() = 0;
  // Runs `callback` once, on the window's thread, right before the program ends.
  virtual void setExitCallback(std::function<void()> callback) = 0;
  virtual void endProgram(int exitCode) = 0;
  // Runs `work` on the window's thread as one step, with no event or other thread's unit
  // operation in between, and returns when it has run (at once when called on the
  // window's thread). Once the program has ended it does not run.
  virtual void runOnWindowThread(const std::function<void()>& work) = 0;
  // Queues `work` for the window's thread as one step and returns at once. What one thread
  // queues or runs there, this and runOnWindowThread alike, runs in the order it was asked.
  // Once the program has ended, queued work does not run.
  virtual void postToWindowThread(std::function<void()> work) = 0;

  // Caption of a label, button, group box or the window; content of an edit box.
  // Setting an edit box's content raises its ContentChanged once, after the change.
  virtual Text caption(const Text& unit) = 0;
  virtual void setCaption(const Text& unit, const Text& text) = 0;
  virtual bool isEnabled(const Text& unit) = 0;
  virtual void setEnabled(const Text& unit, bool enabled) = 0;
  virtual bool isVisible(const Text& unit) = 0;
  virtual void setVisible(const Text& unit, bool visible) = 0;

  // For the window the geometry is its outer frame; a size change raises SizeChanged
  // at once, nested inside a handler that makes it.
  virtual Rect geometry(const Text& unit) = 0;
  virtual void setLeft(const Text& unit, int left) = 0;
  virtual void setTop(const Text& unit, int top) = 0;
  virtual void setWidth(const Text& unit, int width) = 0;
  virtual void setHeight(const Text& unit, int height) = 0;

  // Tab control. Setting the page from code raises no PageChanged.
  virtual int currentPage(const Text& tabs) = 0;
  virtual void setCurrentPage(const Text& tabs, int page) = 0;

  // Report-style list view.
  virtual int rowCount(const Text& list) = 0;
  virtual int appendRow(const Text& list) = 0;  // index of the new, empty row
  virtual void insertRow(const Text& list, int index) = 0;
  virtual void deleteAllRows(const Text& list) = 0;
  virtual Text cell(const Text& list, int row, int column) = 0;  // "" outside the list
  virtual void setCell(const Text& list, int row, int column, const Text& text) = 0;
  virtual int columnWidth(const Text& list, int column) = 0;
  virtual void setColumnWidth(const Text& list, int column, int width) = 0;
  virtual int currentRow(const Text& list) = 0;  // -1 when no row is selected
  virtual void setCurrentRow(const Text& list, int row) = 0;
  virtual std::uint32_t itemValue(const Text& list, int row) = 0;
  virtual void setItemValue(const Text& list, int row, std::uint32_t value) = 0;
  // Moves whole rows (every cell, item value and the selection) in the order that
  // `compare` gives for pairs of item values.
  virtual void sortRows(const Text& list, const RowCompare& compare, std::uint32_t param) = 0;

  virtual void bringToFront() = 0;
  virtual Point cursorPosition() = 0;
  // Shows a popup menu of the definition with its `anchor` corner at `corner` (screen
  // coordinates); the chosen item's Click runs after the menu has closed.
  virtual void popupMenu(const Text& menu, Point corner, MenuAnchor anchor,
                         const MenuShowing& showing) = 0;

  // False where the desktop has no notification area to hold the icon.
  virtual bool trayAvailable() = 0;
  virtual void setTrayIcon(const Text& tip) = 0;
  virtual void removeTrayIcon() = 0;
  // Files dropped anywhere on the window reach the drop target unit's FilesDropped.
  virtual void registerDropTarget(const Text& dropTarget) = 0;
  // The open-file dialog: nullopt when cancelled, else the chosen path ("" for none).
  // `filter` is "description|pattern" pairs joined by "|".
  virtual std::optional<Text> showOpenFileDialog(const Text& dialog, const Text& filter,
                                                 const Text& initialFolder) = 0;
};

}  // namespace korvane::platform
