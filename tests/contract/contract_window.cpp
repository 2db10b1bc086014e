/*
 * Supplies the window that the contract tests load and the log that records what its handlers
 * receive. A backend calls the dispatcher with a handler name; the log appends it as a step with
 * the current thread, then runs the hook set for that name. Tests read back copies of the steps,
 * and one mutex guards steps, faults and hooks.
 */
#include "tests/contract/contract_window.h"

#include <algorithm>

namespace korvane::testing {

using platform::Event;
using platform::UnitDefinition;
using platform::UnitKind;

namespace {

// Fields not set here keep their defaults. Callers add what a kind needs, such as pages or
// columns, before they append the unit, because the window stores a copy.
UnitDefinition unit(const Text& name, UnitKind kind, platform::Rect geometry) {
  UnitDefinition u;
  u.name = name;
  u.kind = kind;
  u.geometry = geometry;
  return u;
}

}  // namespace

platform::WindowDefinition contractWindow() {
  using namespace contract;
  platform::WindowDefinition w;
  w.name = kWindow;
  w.caption = "Contract";
  w.outerWidth = kOuterWidth;
  w.outerHeight = kOuterHeight;
  w.units.push_back(unit(kEdit, UnitKind::EditBox, {8, 8, 120, 24}));
  w.units.push_back(unit(kOtherEdit, UnitKind::EditBox, {136, 8, 120, 24}));
  auto lines = unit(kLines, UnitKind::EditBox, {8, 40, 248, 48});
  lines.multiLine = true;
  w.units.push_back(lines);
  auto button = unit(kButton, UnitKind::Button, {264, 8, 64, 24});
  button.caption = "按";
  w.units.push_back(button);
  w.units.push_back(unit(kStatus, UnitKind::Label, {264, 40, 120, 24}));
  auto tabs = unit(kTabs, UnitKind::TabControl, {8, 96, 200, 60});
  tabs.pages = {"甲", "乙"};
  w.units.push_back(tabs);
  auto list = unit(kList, UnitKind::ListView, {8, 160, 240, 96});
  // Gives three columns of widths 30, 40 and 50 under the same heading, so a column can be told
  // apart by index or width but not by caption.
  for (int width : kColumnWidths) list.columns.push_back({"列", width});
  w.units.push_back(list);

  // The label and the list are left unbound, so changes to them add no steps.
  w.bindings = {{kWindow, Event::Created, "created"},     {kWindow, Event::SizeChanged, "sized"},
                {kTabs, Event::PageChanged, "page"},      {kEdit, Event::ContentChanged, "edited"},
                {kOtherEdit, Event::ContentChanged, "otherEdited"},
                {kLines, Event::ContentChanged, "linesEdited"},
                {kButton, Event::Click, "clicked"}};
  return w;
}

platform::Dispatcher HandlerLog::dispatcher() {
  // The function keeps a pointer to this log, so the log must outlive the window that holds the
  // dispatcher.
  return [this](const Text& handler, const platform::EventArgs& args) {
    // The hook is copied under the lock and called after it is released. Hooks call note() and may
    // raise further events that come back here; with this non-recursive mutex still held, either
    // would lock it twice. The copy also stays valid if on() replaces the hook meanwhile.
    Hook hook;
    {
      std::lock_guard lock(mutex_);
      // Recorded before the hook runs, so a handler's name precedes whatever its hook notes.
      steps_.push_back({handler, std::this_thread::get_id()});
      if (auto it = hooks_.find(handler); it != hooks_.end()) hook = it->second;
    }
    if (hook) hook(args);
    return true;
  };
}

platform::FaultReport HandlerLog::faultReport() {
  return [this](const Text& fault) {
    std::lock_guard lock(mutex_);
    faults_.push_back(fault);
  };
}

std::vector<Text> HandlerLog::faults() const {
  std::lock_guard lock(mutex_);
  return faults_;
}

void HandlerLog::clearFaults() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

void HandlerLog::on(const Text& handler, Hook hook) {
  std::lock_guard lock(mutex_);
  // A second hook for the same name replaces the first, and an empty one turns it off.
  hooks_[handler] = std::move(hook);
}

void HandlerLog::note(const Text& step) {
  std::lock_guard lock(mutex_);
  steps_.push_back({step, std::this_thread::get_id()});
}

std::vector<Text> HandlerLog::steps() const {
  std::lock_guard lock(mutex_);
  std::vector<Text> out;
  for (const auto& s : steps_) out.push_back(s.text);
  return out;
}

int HandlerLog::count(const Text& handler) const {
  std::lock_guard lock(mutex_);
  // Notes and handler names share one list, so a note with the same text is counted too.
  return static_cast<int>(std::count_if(steps_.begin(), steps_.end(),
                                        [&](const Step& s) { return s.text == handler; }));
}

std::vector<std::thread::id> HandlerLog::threadsOf(const Text& handler) const {
  std::lock_guard lock(mutex_);
  std::vector<std::thread::id> out;
  for (const auto& s : steps_)
    if (s.text == handler) out.push_back(s.thread);
  return out;
}

void HandlerLog::clear() {
  std::lock_guard lock(mutex_);
  // Hooks and faults stay, so a test can clear the steps between cases without setting its hooks
  // again.
  steps_.clear();
}

}  // namespace korvane::testing
