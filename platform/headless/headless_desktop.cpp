/*
 * Stands in for the desktop around the window: each request is recorded, and those that need an
 * answer take the next one from a queue the test filled. Menu, tray and drop-target calls run on
 * the window's thread, while boxes, file dialogs, clipboard and shell run on the caller's thread
 * under the mutex. A box can also be held open until the test releases it or the program ends.
 */
#include <utility>

#include "platform/headless/headless_call.h"

// Popup menus, the tray, the drop target, the file dialog, message boxes, the clipboard
// and the shell: each records what the program asked and answers as the test scripted.
namespace korvane::platform::headless {

void HeadlessWindow::popupMenu(const Text& menu, Point corner, MenuAnchor anchor,
                               const MenuShowing& showing) {
  callVoid([this, menu, corner, anchor, showing] {
    const MenuDefinition* def = nullptr;
    for (const auto& m : definition_.menus)
      if (m.name == menu) def = &m;
    if (!def) return;
    ShownMenu shown{menu, corner, anchor, {}, {}};
    for (const auto& item : def->items) {
      // A disabled item stays visible but cannot be chosen; a hidden one is in neither list.
      if (item.separator || showing.hidden.count(item.caption)) continue;
      shown.visibleItems.push_back(item.caption);
      if (!showing.disabled.count(item.caption)) shown.enabledItems.push_back(item.caption);
    }
    std::optional<Text> choice;
    {
      std::lock_guard lock(mutex_);
      menus_.push_back(shown);
      // One scripted choice is used up per menu shown, even when it is empty (the menu is
      // dismissed) or names an item that is not enabled.
      if (!menuChoices_.empty()) {
        choice = menuChoices_.front();
        menuChoices_.pop_front();
      }
    }
    if (!choice) return;
    if (std::find(shown.enabledItems.begin(), shown.enabledItems.end(), *choice) ==
        shown.enabledItems.end())
      return;
    // The index counts separators too, because bindings are matched on the position in the
    // definition: with Copy, a separator and Delete, choosing Delete gives 2. Of equal captions
    // the last one wins.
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
  // With no scripted answer the dialog counts as cancelled.
  if (dialogAnswers_.empty()) return std::nullopt;
  auto answer = dialogAnswers_.front();
  dialogAnswers_.pop_front();
  return answer;
}

// An unscripted box is answered at once, with Ok or Yes. A held one waits for release(); if the
// program ends first, it gives Ok for an Ok box and No for the others.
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
    // The list holds the address of this call's local variable, so the entry must be gone before
    // the function returns.
    if (answer.hold) held_.push_back(&held);
    changed_.notify_all();
  }
  if (!answer.hold) return answer.answer;
  // Both waits below evaluate this with the mutex held, so it reads ended_ directly; calling
  // ended() here would lock the mutex a second time.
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
}  // namespace korvane::platform::headless
