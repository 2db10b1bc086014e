#include "platform/headless/headless_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace korvane::platform::headless {

HeadlessWindow::HeadlessWindow(FaultReport onFault) : onFault_(std::move(onFault)) {
  if (!onFault_) {
    onFault_ = [](const Text& fault) {
      std::fprintf(stderr, "headless window: wiring fault: %s\n", fault.c_str());
      std::abort();
    };
  }
}

HeadlessWindow::~HeadlessWindow() = default;

bool HeadlessWindow::onWindowThread() const {
  return std::this_thread::get_id() == windowThread_;
}

void HeadlessWindow::enqueue(Task task) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(task));
  changed_.notify_all();
}

template <typename R>
R HeadlessWindow::call(std::function<R()> work, R fallback) {
  if (onWindowThread() || windowThread_ == std::thread::id{}) {
    if (ended()) return fallback;
    return work();
  }
  auto promise = std::make_shared<std::promise<R>>();
  auto result = promise->get_future();
  {
    std::lock_guard lock(mutex_);
    if (ended_) return fallback;
    ++marshalled_;
    queue_.push_back(Task{[promise, work] { promise->set_value(work()); },
                          [promise, fallback] { promise->set_value(fallback); }});
    changed_.notify_all();
  }
  return result.get();
}

void HeadlessWindow::callVoid(std::function<void()> work) {
  call<bool>(
      [&work] {
        work();
        return true;
      },
      false);
}

void HeadlessWindow::pumpUntil(const std::function<bool()>& done) {
  for (;;) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return done() || !queue_.empty(); });
      if (done()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    task.run();
  }
}

void HeadlessWindow::cancelPending() {
  std::deque<Task> pending;
  {
    std::lock_guard lock(mutex_);
    pending.swap(queue_);
  }
  for (auto& task : pending)
    if (task.cancel) task.cancel();
}

void HeadlessWindow::load(const WindowDefinition& definition, Dispatcher dispatcher) {
  windowThread_ = std::this_thread::get_id();
  definition_ = definition;
  dispatcher_ = std::move(dispatcher);
  windowName_ = definition.name;
  Unit window;
  window.definition.name = definition.name;
  window.definition.kind = UnitKind::Window;
  window.caption = definition.caption;
  window.visible = false;
  window.geometry = {(kScreenWidth - definition.outerWidth) / 2,
                     (kScreenHeight - definition.outerHeight) / 2, definition.outerWidth,
                     definition.outerHeight};
  units_[definition.name] = window;
  for (const auto& def : definition.units) {
    Unit unit;
    unit.definition = def;
    unit.caption = def.caption;
    unit.enabled = def.enabled;
    unit.visible = def.visible;
    unit.geometry = def.geometry;
    for (const auto& column : def.columns) unit.columnWidths.push_back(column.width);
    units_[def.name] = unit;
  }
  raise(windowName_, Event::Created);
  raise(windowName_, Event::SizeChanged);
  units_[windowName_].visible = true;
  std::lock_guard lock(mutex_);
  loaded_ = true;
  changed_.notify_all();
}

int HeadlessWindow::runMessageLoop() {
  pumpUntil([this] { return ended_; });
  cancelPending();
  std::lock_guard lock(mutex_);
  return exitCode_.value_or(0);
}

void HeadlessWindow::setExitCallback(std::function<void()> callback) {
  exitCallback_ = std::move(callback);
}

void HeadlessWindow::endProgram(int exitCode) {
  if (!onWindowThread()) {
    callVoid([this, exitCode] { endProgram(exitCode); });
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (ended_) return;
  }
  if (exitCallback_) exitCallback_();
  std::lock_guard lock(mutex_);
  ended_ = true;
  exitCode_ = exitCode;
  changed_.notify_all();
}

void HeadlessWindow::runOnWindowThread(const std::function<void()>& work) { callVoid(work); }

void HeadlessWindow::postToWindowThread(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  if (ended_) return;
  ++marshalled_;
  queue_.push_back(Task{std::move(work), {}});
  changed_.notify_all();
}

HeadlessWindow::Unit* HeadlessWindow::find(const Text& unit) {
  auto it = units_.find(unit);
  if (it != units_.end()) return &it->second;
  if (!ended()) onFault_("unknown unit " + unit);
  return nullptr;
}

Text HeadlessWindow::caption(const Text& unit) {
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
    if (u->definition.kind == UnitKind::EditBox) raise(unit, Event::ContentChanged);
  });
}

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

void HeadlessWindow::windowSizeChanged(int oldWidth, int oldHeight) {
  const auto& g = units_[windowName_].geometry;
  if (g.width != oldWidth || g.height != oldHeight) raise(windowName_, Event::SizeChanged);
}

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

int HeadlessWindow::appendRow(const Text& list) {
  return call<int>(
      [this, list] {
        auto* u = find(list);
        if (!u) return -1;
        u->rows.push_back(Row{std::vector<Text>(u->columnWidths.size()), 0, false});
        return static_cast<int>(u->rows.size()) - 1;
      },
      -1);
}

void HeadlessWindow::insertRow(const Text& list, int index) {
  callVoid([this, list, index] {
    auto* u = find(list);
    if (!u) return;
    const auto at = std::clamp(index, 0, static_cast<int>(u->rows.size()));
    u->rows.insert(u->rows.begin() + at, Row{std::vector<Text>(u->columnWidths.size()), 0, false});
  });
}

void HeadlessWindow::deleteAllRows(const Text& list) {
  callVoid([this, list] {
    if (auto* u = find(list)) u->rows.clear();
  });
}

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

void HeadlessWindow::setCurrentRow(const Text& list, int row) {
  callVoid([this, list, row] {
    auto* u = find(list);
    if (!u) return;
    for (std::size_t i = 0; i < u->rows.size(); ++i)
      u->rows[i].selected = static_cast<int>(i) == row;
  });
}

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

void HeadlessWindow::sortRows(const Text& list, const RowCompare& compare, std::uint32_t param) {
  callVoid([this, list, &compare, param] {
    auto* u = find(list);
    if (!u) return;
    std::stable_sort(u->rows.begin(), u->rows.end(), [&](const Row& a, const Row& b) {
      return compare(a.itemValue, b.itemValue, param) < 0;
    });
  });
}

void HeadlessWindow::bringToFront() {}

Point HeadlessWindow::cursorPosition() {
  return call<Point>([this] { return cursor_; }, Point{});
}

void HeadlessWindow::popupMenu(const Text& menu, Point corner, MenuAnchor anchor,
                               const MenuShowing& showing) {
  callVoid([this, menu, corner, anchor, showing] {
    const MenuDefinition* def = nullptr;
    for (const auto& m : definition_.menus)
      if (m.name == menu) def = &m;
    if (!def) return;
    ShownMenu shown{menu, corner, anchor, {}, {}};
    for (const auto& item : def->items) {
      if (item.separator || showing.hidden.count(item.caption)) continue;
      shown.visibleItems.push_back(item.caption);
      if (!showing.disabled.count(item.caption)) shown.enabledItems.push_back(item.caption);
    }
    std::optional<Text> choice;
    {
      std::lock_guard lock(mutex_);
      menus_.push_back(shown);
      if (!menuChoices_.empty()) {
        choice = menuChoices_.front();
        menuChoices_.pop_front();
      }
    }
    if (!choice) return;
    if (std::find(shown.enabledItems.begin(), shown.enabledItems.end(), *choice) ==
        shown.enabledItems.end())
      return;
    int index = -1;
    for (std::size_t i = 0; i < def->items.size(); ++i)
      if (!def->items[i].separator && def->items[i].caption == *choice) index = static_cast<int>(i);
    // The chosen item's handler runs once the menu is gone, after the handler that
    // popped it up has returned.
    enqueue(Task{[this, menu, index] { raise(menu, Event::Click, {}, index); }, {}});
  });
}

bool HeadlessWindow::trayAvailable() {
  return call<bool>([this] { return trayAvailable_; }, false);
}

void HeadlessWindow::setTrayIcon(const Text& tip) {
  callVoid([this, tip] {
    trayInstalled_ = true;
    trayTip_ = tip;
  });
}

void HeadlessWindow::removeTrayIcon() {
  callVoid([this] { trayInstalled_ = false; });
}

void HeadlessWindow::registerDropTarget(const Text& dropTarget) {
  callVoid([this, dropTarget] { dropTarget_ = dropTarget; });
}

std::optional<Text> HeadlessWindow::showOpenFileDialog(const Text& dialog, const Text& filter,
                                                       const Text& initialFolder) {
  std::lock_guard lock(mutex_);
  dialogs_.push_back({dialog, filter, initialFolder});
  if (dialogAnswers_.empty()) return std::nullopt;
  auto answer = dialogAnswers_.front();
  dialogAnswers_.pop_front();
  return answer;
}

Answer HeadlessWindow::show(const Text& text, const Text& title, Buttons buttons) {
  std::optional<Answer> held;
  BoxAnswer answer{buttons == Buttons::Ok ? Answer::Ok : Answer::Yes, false};
  {
    std::lock_guard lock(mutex_);
    boxes_.push_back({text, title, buttons, onWindowThread()});
    if (!boxAnswers_.empty()) {
      answer = boxAnswers_.front();
      boxAnswers_.pop_front();
    }
    if (answer.hold) held_.push_back(&held);
    changed_.notify_all();
  }
  if (!answer.hold) return answer.answer;
  const auto answered = [this, &held] { return held.has_value() || ended_; };
  if (onWindowThread()) {
    // A handler's box keeps the window running: its loop goes on inside the box.
    pumpUntil(answered);
  } else {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, answered);
  }
  std::lock_guard lock(mutex_);
  std::erase(held_, &held);
  return held.value_or(buttons == Buttons::Ok ? Answer::Ok : Answer::No);
}

bool HeadlessWindow::setText(const Text& text) {
  std::lock_guard lock(mutex_);
  clipboard_.push_back(text);
  return true;
}

void HeadlessWindow::exploreFolder(const Text& folder) {
  std::lock_guard lock(mutex_);
  explored_.push_back(folder);
}

void HeadlessWindow::openUrl(const Text& url) {
  std::lock_guard lock(mutex_);
  urls_.push_back(url);
}

void HeadlessWindow::raise(const Text& unit, Event event, const EventArgs& args, int item) {
  raiseBound(unit, event, args, item);
}

bool HeadlessWindow::raiseBound(const Text& unit, Event event, const EventArgs& args, int item) {
  bool bound = false;
  for (const auto& binding : definition_.bindings) {
    if (binding.unit != unit || binding.event != event || binding.item != item) continue;
    bound = true;
    EventArgs withUnit = args;
    withUnit.unit = unit;
    if (dispatcher_) dispatcher_(binding.handler, withUnit);
  }
  return bound;
}

bool HeadlessWindow::raiseClose() {
  bool close = true;
  for (const auto& binding : definition_.bindings) {
    if (binding.unit != windowName_ || binding.event != Event::CloseRequested) continue;
    if (dispatcher_ && !dispatcher_(binding.handler, EventArgs{windowName_, 0, {}})) close = false;
  }
  return close;
}

bool HeadlessWindow::reachable(const Unit& unit) {
  if (!unit.visible || !unit.enabled) return false;
  const auto& parent = unit.definition.parent;
  if (parent.empty()) return units_[windowName_].visible;
  auto* p = find(parent);
  if (!p) return false;
  if (p->definition.kind == UnitKind::TabControl && p->page != unit.definition.page) return false;
  return reachable(*p);
}

void HeadlessWindow::sync(const std::function<void()>& work) { callVoid(work); }

void HeadlessWindow::post(std::function<void()> work) { enqueue(Task{std::move(work), {}}); }

bool HeadlessWindow::click(const Text& unit) {
  bool done = false;
  sync([&] {
    auto* u = find(unit);
    if (!u || !reachable(*u)) return;
    done = true;
    raise(unit, Event::Click);
  });
  sync([] {});
  return done;
}

bool HeadlessWindow::type(const Text& editBox, const Text& text) {
  bool done = false;
  sync([&] {
    auto* u = find(editBox);
    if (!u || u->definition.kind != UnitKind::EditBox || !reachable(*u)) return;
    done = true;
    Text accepted;
    for (char c : text)
      if (!u->definition.digitsAndMinusOnly || (c >= '0' && c <= '9') || c == '-') accepted += c;
    if (accepted == u->caption) return;
    u->caption = accepted;
    raise(editBox, Event::ContentChanged);
  });
  sync([] {});
  return done;
}

bool HeadlessWindow::pickTab(const Text& tabs, int page) {
  bool done = false;
  sync([&] {
    auto* u = find(tabs);
    if (!u || !reachable(*u) || page < 0 || page >= static_cast<int>(u->definition.pages.size()))
      return;
    done = true;
    if (u->page == page) return;
    u->page = page;
    raise(tabs, Event::PageChanged);
  });
  sync([] {});
  return done;
}

bool HeadlessWindow::dropFiles(const std::vector<Text>& paths) {
  bool done = false;
  sync([&] {
    if (dropTarget_.empty() || paths.empty() || !units_[windowName_].visible) return;
    done = true;
    Text joined;
    if (paths.size() == 1) {
      joined = paths.front();
    } else {
      for (const auto& p : paths) joined += p + "\r\n";
    }
    raise(dropTarget_, Event::FilesDropped, {{}, 0, joined});
  });
  sync([] {});
  return done;
}

bool HeadlessWindow::rightClick(const Text& list, int row) {
  bool done = false;
  sync([&] {
    auto* u = find(list);
    if (!u || !reachable(*u)) return;
    done = true;
    for (std::size_t i = 0; i < u->rows.size(); ++i)
      u->rows[i].selected = static_cast<int>(i) == row;
    raise(list, Event::RightClick);
  });
  sync([] {});
  return done;
}

bool HeadlessWindow::clickRow(const Text& list, int row) {
  bool done = false;
  sync([&] {
    auto* u = find(list);
    if (!u || !reachable(*u)) return;
    done = true;
    for (std::size_t i = 0; i < u->rows.size(); ++i)
      u->rows[i].selected = static_cast<int>(i) == row;
    raise(list, Event::Click);
  });
  sync([] {});
  return done;
}

bool HeadlessWindow::clickHeader(const Text& list, int column) {
  bool done = false;
  sync([&] {
    auto* u = find(list);
    if (!u || !reachable(*u) || !u->definition.headerClickable) return;
    if (column < 0 || column >= static_cast<int>(u->columnWidths.size())) return;
    done = true;
    raise(list, Event::HeaderClick, {{}, column, {}});
  });
  sync([] {});
  return done;
}

bool HeadlessWindow::leftButtonDown(const Text& unit) {
  bool done = false;
  sync([&] {
    auto* u = find(unit);
    if (!u || !reachable(*u)) return;
    done = true;
    raise(unit, Event::LeftButtonDown);
  });
  sync([] {});
  return done;
}

bool HeadlessWindow::trayEvent(int kind) {
  bool done = false;
  sync([&] {
    if (!trayInstalled_) return;
    done = true;
    raise(windowName_, Event::TrayIcon, {{}, kind, {}});
  });
  sync([] {});
  return done;
}

void HeadlessWindow::setTrayAvailable(bool available) {
  sync([&] { trayAvailable_ = available; });
}

void HeadlessWindow::requestEnd() {
  sync([&] {
    if (!raiseBound(windowName_, Event::EndRequested, {}, -1)) endProgram(0);
  });
  sync([] {});
}

bool HeadlessWindow::requestClose() {
  bool closed = false;
  sync([&] {
    if (!units_[windowName_].visible) return;
    closed = raiseClose();
    if (closed) endProgram(0);
  });
  sync([] {});
  return closed;
}

void HeadlessWindow::resize(int outerWidth, int outerHeight) {
  sync([&] {
    auto& g = units_[windowName_].geometry;
    const Rect old = g;
    g.width = outerWidth;
    g.height = outerHeight;
    windowSizeChanged(old.width, old.height);
  });
}

void HeadlessWindow::setCursor(Point position) {
  sync([&] { cursor_ = position; });
}

void HeadlessWindow::scriptBoxAnswers(std::vector<BoxAnswer> answers) {
  std::lock_guard lock(mutex_);
  for (auto& a : answers) boxAnswers_.push_back(a);
}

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

bool HeadlessWindow::waitForBoxes(std::size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return boxes_.size() >= count; });
}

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

bool HeadlessWindow::trayInstalled() {
  return call<bool>([this] { return trayInstalled_; }, false);
}

Text HeadlessWindow::trayTip() {
  return call<Text>([this] { return trayTip_; }, Text());
}

bool HeadlessWindow::dropTargetRegistered() {
  return call<bool>([this] { return !dropTarget_.empty(); }, false);
}

bool HeadlessWindow::loaded() const {
  std::lock_guard lock(mutex_);
  return loaded_;
}

bool HeadlessWindow::waitLoaded(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [this] { return loaded_; });
}

bool HeadlessWindow::ended() const {
  std::lock_guard lock(mutex_);
  return ended_;
}

bool HeadlessWindow::waitEnded(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [this] { return ended_; });
}

std::optional<int> HeadlessWindow::exitCode() const {
  std::lock_guard lock(mutex_);
  return exitCode_;
}

bool HeadlessWindow::waitUntil(const std::function<bool()>& predicate,
                               std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    bool holds = false;
    sync([&] { holds = predicate(); });
    if (holds) return true;
    if (ended() || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

long HeadlessWindow::marshalledCalls() const {
  std::lock_guard lock(mutex_);
  return marshalled_;
}

}  // namespace korvane::platform::headless
