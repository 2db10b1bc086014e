/*
 * Plays the user: an action is handed to the window's thread, checked against what a user could
 * reach, applied to the unit's state and then raised as an event. Actions return false when the
 * unit is unknown, hidden, disabled or otherwise out of reach. Answers are scripted before the
 * program asks for them, and the records of what it showed are copied out under the mutex or read
 * on the window's thread.
 */
#include <utility>

#include "platform/headless/headless_call.h"

// The test's side: a user's actions, each raised on the window's thread as the platform
// would raise it, and what the program showed.
namespace korvane::platform::headless {

void HeadlessWindow::sync(const std::function<void()>& work) { callVoid(work); }

// Returns without waiting, so a test can start an action whose handler stays inside a held box and
// then call release() itself.
void HeadlessWindow::post(std::function<void()> work) { enqueue(Task{std::move(work), {}}); }

bool HeadlessWindow::asUser(const std::function<bool()>& action) {
  // Stays false when the program has ended, since the action is then not run at all.
  bool done = false;
  sync([&] { done = action(); });
  // What the action queued (a menu's chosen item, say) runs before the test goes on.
  sync([] {});
  return done;
}

bool HeadlessWindow::selectRowAndRaise(const Text& list, int row, Event event) {
  return asUser([&] {
    auto* u = find(list);
    if (!u || !reachable(*u)) return false;
    // The selection changes before the event, so a handler that asks for currentRow() sees the new
    // row. A row out of range, such as -1, clears the selection and the event is still raised.
    for (std::size_t i = 0; i < u->rows.size(); ++i) u->rows[i].selected = static_cast<int>(i) == row;
    raise(list, event);
    return true;
  });
}

bool HeadlessWindow::click(const Text& unit) {
  return asUser([&] {
    auto* u = find(unit);
    if (!u || !reachable(*u)) return false;
    raise(unit, Event::Click);
    return true;
  });
}

// Replaces the whole text of the box rather than adding to it. A box limited to digits and minus
// drops other characters, so 10.5 becomes 105.
bool HeadlessWindow::type(const Text& editBox, const Text& text) {
  return asUser([&] {
    auto* u = find(editBox);
    if (!u || u->definition.kind != UnitKind::EditBox || !reachable(*u)) return false;
    Text accepted;
    for (char c : text)
      if (!u->definition.digitsAndMinusOnly || (c >= '0' && c <= '9') || c == '-') accepted += c;
    // The comparison uses the filtered text: typing 10.5 over 105 changes nothing and raises no
    // event.
    if (accepted == u->caption) return true;
    u->caption = accepted;
    raise(editBox, Event::ContentChanged);
    return true;
  });
}

bool HeadlessWindow::pickTab(const Text& tabs, int page) {
  return asUser([&] {
    auto* u = find(tabs);
    if (!u || !reachable(*u) || page < 0 || page >= static_cast<int>(u->definition.pages.size()))
      return false;
    // Picking the page already shown succeeds without an event, as nothing changed.
    if (u->page == page) return true;
    u->page = page;
    raise(tabs, Event::PageChanged);
    return true;
  });
}

bool HeadlessWindow::dropFiles(const std::vector<Text>& paths) {
  return asUser([&] {
    if (dropTarget_.empty() || paths.empty() || !units_[windowName_].visible) return false;
    Text joined;
    // A single path is passed bare, while several are each followed by CR LF, the last one
    // included.
    if (paths.size() == 1) {
      joined = paths.front();
    } else {
      for (const auto& p : paths) joined += p + "\r\n";
    }
    raise(dropTarget_, Event::FilesDropped, {{}, 0, joined});
    return true;
  });
}

bool HeadlessWindow::rightClick(const Text& list, int row) {
  return selectRowAndRaise(list, row, Event::RightClick);
}

bool HeadlessWindow::clickRow(const Text& list, int row) {
  return selectRowAndRaise(list, row, Event::Click);
}

bool HeadlessWindow::clickHeader(const Text& list, int column) {
  return asUser([&] {
    auto* u = find(list);
    if (!u || !reachable(*u) || !u->definition.headerClickable) return false;
    if (column < 0 || column >= static_cast<int>(u->columnWidths.size())) return false;
    // The column travels as the number in the event's arguments.
    raise(list, Event::HeaderClick, {{}, column, {}});
    return true;
  });
}

bool HeadlessWindow::leftButtonDown(const Text& unit) {
  return asUser([&] {
    auto* u = find(unit);
    if (!u || !reachable(*u)) return false;
    raise(unit, Event::LeftButtonDown);
    return true;
  });
}

// Needs an installed icon but not a visible window, so a hidden window can still be reached from
// the tray.
bool HeadlessWindow::trayEvent(int kind) {
  return asUser([&] {
    if (!trayInstalled_) return false;
    raise(windowName_, Event::TrayIcon, {{}, kind, {}});
    return true;
  });
}

void HeadlessWindow::setTrayAvailable(bool available) {
  sync([&] { trayAvailable_ = available; });
}

void HeadlessWindow::requestEnd() {
  asUser([&] {
    // A bound handler decides for itself whether to end the program; only when none is bound does
    // it end here, with code 0.
    if (!raiseBound(windowName_, Event::EndRequested, {}, -1)) endProgram(0);
    return true;
  });
}

// True only when the window really closed, which also ends the program. A handler that refuses
// keeps both going.
bool HeadlessWindow::requestClose() {
  return asUser([&] {
    if (!units_[windowName_].visible) return false;
    const bool closed = raiseClose();
    if (closed) endProgram(0);
    return closed;
  });
}

void HeadlessWindow::resize(int outerWidth, int outerHeight) {
  sync([&] {
    auto& g = units_[windowName_].geometry;
    // A copy, not a reference: g is overwritten next, and the old size is needed to tell whether
    // anything changed.
    const Rect old = g;
    g.width = outerWidth;
    g.height = outerHeight;
    windowSizeChanged(old.width, old.height);
  });
}

void HeadlessWindow::setCursor(Point position) {
  sync([&] { cursor_ = position; });
}

// Answers are added behind those still waiting, and each box shown takes one.
void HeadlessWindow::scriptBoxAnswers(std::vector<BoxAnswer> answers) {
  std::lock_guard lock(mutex_);
  for (auto& a : answers) boxAnswers_.push_back(a);
}

// Answers the box that has been held longest; with none held the call has no effect.
void HeadlessWindow::release(Answer answer) {
  std::lock_guard lock(mutex_);
  if (held_.empty()) return;
  *held_.front() = answer;
  held_.pop_front();
  changed_.notify_all();
}

std::vector<ShownBox> HeadlessWindow::boxes() const {
  std::lock_guard lock(mutex_);
  return boxes_;
}

// Counts all boxes since the start, not just new ones. A held box is recorded before it waits, so
// a test can wait for it here and then release it.
bool HeadlessWindow::waitForBoxes(std::size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return boxes_.size() >= count; });
}

// An empty choice dismisses the menu, but still takes its turn in the queue.
void HeadlessWindow::scriptMenuChoice(std::optional<Text> item) {
  std::lock_guard lock(mutex_);
  menuChoices_.push_back(std::move(item));
}

std::vector<ShownMenu> HeadlessWindow::menus() const {
  std::lock_guard lock(mutex_);
  return menus_;
}

void HeadlessWindow::scriptFileDialog(std::optional<Text> chosen) {
  std::lock_guard lock(mutex_);
  dialogAnswers_.push_back(std::move(chosen));
}

std::vector<HeadlessWindow::DialogRequest> HeadlessWindow::dialogs() const {
  std::lock_guard lock(mutex_);
  return dialogs_;
}

std::vector<Text> HeadlessWindow::clipboardHistory() const {
  std::lock_guard lock(mutex_);
  return clipboard_;
}

std::vector<Text> HeadlessWindow::exploredFolders() const {
  std::lock_guard lock(mutex_);
  return explored_;
}

std::vector<Text> HeadlessWindow::openedUrls() const {
  std::lock_guard lock(mutex_);
  return urls_;
}

// Reads false once the program has ended, even if the icon was never removed.
bool HeadlessWindow::trayInstalled() {
  return call<bool>([this] { return trayInstalled_; }, false);
}

Text HeadlessWindow::trayTip() {
  return call<Text>([this] { return trayTip_; }, Text());
}

bool HeadlessWindow::dropTargetRegistered() {
  return call<bool>([this] { return !dropTarget_.empty(); }, false);
}
}  // namespace korvane::platform::headless
