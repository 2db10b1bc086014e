/*
 * Runs a window without a screen: load() builds the units and raises the first events, then
 * runMessageLoop() takes tasks from a queue until the program ends. Bindings lead an event from
 * its unit to a handler name, which the dispatcher runs. The thread that calls load() becomes the
 * window's thread and owns the units, while other threads reach them through the queue. One mutex
 * guards the queue, the loaded and ended flags and the exit code, and one condition variable
 * announces their changes.
 */
#include "platform/headless/headless_window.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/headless/headless_call.h"

namespace korvane::platform::headless {

HeadlessWindow::HeadlessWindow(FaultReport onFault) : onFault_(std::move(onFault)) {
  // Without a report function from the caller, a fault such as an unknown unit name is printed and
  // aborts the process.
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

// Unlike postToWindowThread(), this neither counts the task nor checks whether the program has
// ended.
void HeadlessWindow::enqueue(Task task) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(task));
  changed_.notify_all();
}

// Returns a dummy true because call() hands its result over through a promise, which needs a
// value. Capturing work by reference holds because call() waits for it.
void HeadlessWindow::callVoid(std::function<void()> work) {
  call<bool>(
      [&work] {
        work();
        return true;
      },
      false);
}

// Also runs nested, inside a handler whose box is held. The done test is evaluated with the mutex
// locked, so it must not lock it again.
void HeadlessWindow::pumpUntil(const std::function<bool()>& done) {
  for (;;) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return done() || !queue_.empty(); });
      // Tested before a task is taken, so work still queued at the end is left for
      // cancelPending().
      if (done()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    // Runs with the mutex released, since the work may queue tasks or call the window again.
    task.run();
  }
}

void HeadlessWindow::cancelPending() {
  std::deque<Task> pending;
  {
    std::lock_guard lock(mutex_);
    pending.swap(queue_);
  }
  // Each cancel gives a waiting worker its fallback value; without it the worker would block
  // forever. Tasks that have no cancel are dropped.
  for (auto& task : pending)
    if (task.cancel) task.cancel();
}

void HeadlessWindow::load(const WindowDefinition& definition, Dispatcher dispatcher) {
  // From here on calls from other threads are queued, while this thread's own calls, including
  // those of the handlers raised below, run in place.
  windowThread_ = std::this_thread::get_id();
  definition_ = definition;
  dispatcher_ = std::move(dispatcher);
  windowName_ = definition.name;
  Unit window;
  window.definition.name = definition.name;
  window.definition.kind = UnitKind::Window;
  window.caption = definition.caption;
  window.visible = false;
  // Centres the window: one that is 200 narrower than the screen starts at left 100.
  window.geometry = {(kScreenWidth - definition.outerWidth) / 2,
                     (kScreenHeight - definition.outerHeight) / 2, definition.outerWidth,
                     definition.outerHeight};
  // The window is stored as a unit too, so captions, geometry and visibility work on it by name.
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
  // All units exist by now, so the handlers can use them. The window is still hidden and becomes
  // visible only after both events.
  raise(windowName_, Event::Created);
  raise(windowName_, Event::SizeChanged);
  units_[windowName_].visible = true;
  std::lock_guard lock(mutex_);
  loaded_ = true;
  changed_.notify_all();
}

int HeadlessWindow::runMessageLoop() {
  pumpUntil([this] { return ended_; });
  // No further call can be queued behind this: call() checks ended_ under the same mutex that
  // guards the queue.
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
    // Only the first end counts; a later one neither runs the callback again nor changes the exit
    // code.
    if (ended_) return;
  }
  // Runs before ended_ is set and without the mutex, so the callback can still read and change
  // units.
  if (exitCallback_) exitCallback_();
  std::lock_guard lock(mutex_);
  ended_ = true;
  exitCode_ = exitCode;
  changed_.notify_all();
}

void HeadlessWindow::runOnWindowThread(const std::function<void()>& work) { callVoid(work); }

void HeadlessWindow::postToWindowThread(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  // Work posted after the end is dropped without a report.
  if (ended_) return;
  ++marshalled_;
  queue_.push_back(Task{std::move(work), {}});
  changed_.notify_all();
}

HeadlessWindow::Unit* HeadlessWindow::find(const Text& unit) {
  auto it = units_.find(unit);
  if (it != units_.end()) return &it->second;
  // After the end an unknown name is no longer reported.
  if (!ended()) onFault_("unknown unit " + unit);
  return nullptr;
}

void HeadlessWindow::raise(const Text& unit, Event event, const EventArgs& args, int item) {
  raiseBound(unit, event, args, item);
}

// Runs every binding that matches unit, event and item, in the order of the definition. The result
// says whether there was one, not what the handlers returned.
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

// Every bound handler is asked, even after one has refused, and a single refusal keeps the window
// open. With no handler bound the window closes.
bool HeadlessWindow::raiseClose() {
  bool close = true;
  for (const auto& binding : definition_.bindings) {
    if (binding.unit != windowName_ || binding.event != Event::CloseRequested) continue;
    if (dispatcher_ && !dispatcher_(binding.handler, EventArgs{windowName_, 0, {}})) close = false;
  }
  return close;
}

// Climbs from the unit through its parents to the window: each must be visible and enabled, and a
// tab control must show the page the child sits on. A button on page 1 is out of reach while page
// 0 is shown.
bool HeadlessWindow::reachable(const Unit& unit) {
  if (!unit.visible || !unit.enabled) return false;
  const auto& parent = unit.definition.parent;
  if (parent.empty()) return units_[windowName_].visible;
  auto* p = find(parent);
  if (!p) return false;
  if (p->definition.kind == UnitKind::TabControl && p->page != unit.definition.page) return false;
  return reachable(*p);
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

// Empty until the program has ended.
std::optional<int> HeadlessWindow::exitCode() const {
  std::lock_guard lock(mutex_);
  return exitCode_;
}

// Polls the predicate on the window's thread, so it can read units. It is tried at least once,
// even with a zero timeout, unless the program has already ended, which gives false.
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

// Counts calls that a worker handed over and all accepted posts; work run in place is not counted.
long HeadlessWindow::marshalledCalls() const {
  std::lock_guard lock(mutex_);
  return marshalled_;
}
}  // namespace korvane::platform::headless
