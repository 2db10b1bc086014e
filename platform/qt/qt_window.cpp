/*
 * Builds the window from its definition, routes widget events to the program's handlers and brings
 * the program to its end. load keeps the definition, makes the frame and then the units, each with
 * hooks that lead back to raise, which looks up the bindings and calls the dispatcher. A handler
 * may end the program at any point, so the code checks ended() again after handlers have run.
 * Closing the window, a request to end and a direct call all meet in endProgram, which records the
 * exit code and leaves the message loop.
 */
#include "platform/qt/qt_window.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>

#include "platform/qt/box_dialogs.h"
#include "platform/qt/edit_box.h"
#include "platform/qt/end_requests.h"
#include "platform/qt/frame_sizer.h"
#include "platform/qt/main_frame.h"
#include "platform/qt/tab_control.h"
#include "platform/qt/tray_icon.h"
#include "platform/qt/unit.h"
#include "platform/qt/unit_widgets.h"

namespace korvane::platform::qt {
namespace {

// The report keeps a reference to the code page, which must therefore outlive it.
FaultReport faultsToStandardError(CodePage& codePage) {
  return [&codePage](const Text& fault) {
    std::fprintf(stderr, "korvane: wiring fault: %s\n", codePage.toUtf8(fault).c_str());
  };
}

}  // namespace

// Members are built in the order of their declaration, so thread_ and bridge_ exist by the time
// BoxDialogs receives them.
QtWindow::QtWindow(CodePage& codePage, QIcon icon, FaultReport faults, std::function<bool()> hasTray)
    : bridge_(codePage),
      icon_(icon.isNull() ? QIcon(QStringLiteral(":/korvane/korvane.png")) : std::move(icon)),
      hasTray_(hasTray ? std::move(hasTray) : &TrayIcon::available),
      faults_(faults ? std::move(faults) : faultsToStandardError(codePage)),
      boxes_(std::make_unique<BoxDialogs>(bridge_, thread_)) {}

// The thread ends first, so that hooks fired during the teardown raise no more events. The sizer
// goes before the frame it was built on, and the null sizer_ then stops the frame's own hooks.
// Deleting the frame also deletes its child widgets.
QtWindow::~QtWindow() {
  thread_.end(std::nullopt);
  endRequests_.reset();
  tray_.reset();
  sizer_.reset();
  delete frame_;
}

// ---- building ----

void QtWindow::load(const WindowDefinition& definition, Dispatcher dispatcher) {
  definition_ = definition;
  dispatcher_ = std::move(dispatcher);
  windowName_ = definition.name;
  setUpApplication();
  makeFrame(definition);
  for (const auto& unit : definition.units) build(unit);
  endRequests_ = std::make_unique<EndRequests>(thread_.context(), [this] { requestEnd(); });

  // Created comes after the last unit is built, since its handler may name any unit. The window is
  // shown after both events, so what the handlers change is in place by then, and a program that
  // ends in one of them never shows it.
  raise(windowName_, Event::Created);
  raise(windowName_, Event::SizeChanged);
  if (ended()) return;
  windowVisible_ = true;
  frame_->show();
}

void QtWindow::setUpApplication() {
  // Without this Qt would leave the loop when the last window closes, past the handlers' veto and
  // endProgram.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(icon_);
  // The design's 9-point text at 96 dots per inch, whatever the desktop's default size.
  QFont font = QApplication::font();
  // 9 points at 96 dots per inch are 9 * 96 / 72 = 12 pixels; a pixel size does not follow the
  // desktop's own resolution setting.
  font.setPixelSize(12);
  QApplication::setFont(font);
}

void QtWindow::makeFrame(const WindowDefinition& definition) {
  MainFrame::Hooks hooks;
  hooks.closeRequested = [this] {
    if (!ended() && raiseClose()) endProgram(0);
  };
  hooks.resized = [this] {
    if (sizer_ && !ended()) sizer_->resized();
  };
  hooks.framed = [this] {
    if (sizer_) sizer_->framed();
  };
  hooks.filesDropped = [this](const QStringList& paths) { dropped(paths); };
  frame_ = new MainFrame(std::move(hooks));
  frame_->setWindowTitle(bridge_.toQt(definition.caption));
  frame_->setWindowIcon(icon_);

  // The window is entered as a unit under its own name, so calls that take a unit's name find it
  // in the same way.
  auto window = std::make_unique<Unit>();
  window->definition.name = definition.name;
  window->definition.kind = UnitKind::Window;
  window->widget = frame_;
  window->caption = definition.caption;
  units_[definition.name] = std::move(window);

  sizer_ = std::make_unique<FrameSizer>(*frame_, [this] { raise(windowName_, Event::SizeChanged); });
  sizer_->centre(definition.outerWidth, definition.outerHeight);
}

// An unknown parent, or one without a widget, falls back to the frame. Because load builds units
// in the definition's order, a parent must come before its children, or they land on the frame. On
// a tab control the missing page gives the control itself.
QWidget* QtWindow::parentFor(const UnitDefinition& definition) const {
  if (definition.parent.empty()) return frame_;
  const Unit* parent = find(definition.parent);
  if (!parent || !parent->widget) return frame_;
  if (parent->tabs) {
    QWidget* page = parent->tabs->page(definition.page);
    return page ? page : parent->tabs;
  }
  return parent->widget;
}

void QtWindow::build(const UnitDefinition& definition) {
  // The hooks run long after this call, so they hold a copy of the name and not a reference into
  // the caller's definition.
  const Text name = definition.name;
  UnitHooks hooks;
  hooks.context = thread_.context();
  hooks.raise = [this, name](Event event, EventArgs args) { raise(name, event, std::move(args)); };
  hooks.edited = [this, name] { edited(name); };
  // A unit counts as a link when at least one binding waits for its left button.
  hooks.link = std::any_of(definition_.bindings.begin(), definition_.bindings.end(), [&](const Binding& b) {
    return b.unit == name && b.event == Event::LeftButtonDown;
  });
  units_[name] = makeUnit(definition, parentFor(definition), bridge_, hooks);
}

// ---- units by name ----

Unit* QtWindow::find(const Text& unit) const {
  auto it = units_.find(unit);
  return it == units_.end() ? nullptr : it->second.get();
}

Unit* QtWindow::unitOrFault(const Text& unit) const {
  Unit* found = find(unit);
  if (!found) reportUnknown(unit);
  return found;
}

void QtWindow::reportUnknown(const Text& name) const {
  // Once the program has ended every name reads as empty, known or not.
  if (!ended()) faults_("unknown unit " + name);
}

// A null result has two causes: an unknown name, which is reported, and a unit that has no model,
// which is not.
ListModel* QtWindow::model(const Text& list) const {
  const Unit* u = unitOrFault(list);
  return u ? u->model : nullptr;
}

// ---- events ----

void QtWindow::raise(const Text& unit, Event event, EventArgs args, int item) {
  if (ended() || !dispatcher_) return;
  args.unit = unit;
  // Matching handlers run in the order of the bindings. The item must match as well: a menu click
  // with index 2 reaches only bindings for item 2, and an event raised without an item reaches
  // those with -1.
  for (const auto& binding : definition_.bindings) {
    if (binding.unit != unit || binding.event != event || binding.item != item) continue;
    dispatcher_(binding.handler, args);
    if (ended()) return;
  }
}

// One handler that returns false keeps the window open, yet the remaining ones are still asked.
// With no handler bound the window closes. If a handler ended the program itself the answer is
// false, so that the caller does not end it again.
bool QtWindow::raiseClose() {
  bool close = true;
  for (const auto& binding : definition_.bindings) {
    if (binding.unit != windowName_ || binding.event != Event::CloseRequested) continue;
    if (dispatcher_ && !dispatcher_(binding.handler, EventArgs{windowName_, 0, {}})) close = false;
    if (ended()) return false;
  }
  return close;
}

void QtWindow::requestEnd() {
  // A second request while the first one's handlers run changes nothing.
  if (ended() || endRequested_) return;
  endRequested_ = true;
  raise(windowName_, Event::EndRequested);
  // Whatever the handlers did, or where none is bound, a request to end never leaves the
  // program running.
  if (!ended()) endProgram(0);
}

void QtWindow::edited(const Text& unit) {
  Unit* u = find(unit);
  if (u && editedByUser(*u, bridge_)) raise(unit, Event::ContentChanged);
}

void QtWindow::dropped(const QStringList& paths) {
  if (dropTarget_.empty() || paths.isEmpty()) return;
  Text joined;
  // A single path is passed bare; with several, each one ends in a line break, the last included:
  // a and b become "a\r\nb\r\n".
  if (paths.size() == 1) {
    joined = bridge_.fromQt(paths.front());
  } else {
    for (const QString& path : paths) joined += bridge_.fromQt(path) + "\r\n";
  }
  // As a posted message would: the drag has ended before the handler runs.
  thread_.later([this, joined] { raise(dropTarget_, Event::FilesDropped, {{}, 0, joined}); });
}

// ---- the program's end ----

int QtWindow::runMessageLoop() {
  // The program may have ended already, for example in its Created handler; the loop is then not
  // entered and the recorded code is returned.
  if (!ended()) {
    looping_ = true;
    const int code = QApplication::exec();
    looping_ = false;
    thread_.noteLoopResult(code);
  }
  return thread_.exitCode().value_or(0);
}

void QtWindow::setExitCallback(std::function<void()> callback) {
  thread_.callVoid([this, &callback] { exitCallback_ = callback; });
}

// Work from another thread is handed over and runs this method again on the window's thread. The
// exit callback runs before the thread is ended, while units can still be read by name; the tray
// icon is hidden and the loop left only afterwards.
void QtWindow::endProgram(int exitCode) {
  if (!thread_.onIt()) {
    thread_.callVoid([this, exitCode] { endProgram(exitCode); });
    return;
  }
  if (ended()) return;
  if (exitCallback_) exitCallback_();
  if (!thread_.end(exitCode)) return;
  if (tray_) tray_->hide();
  // Outside the loop an exit would make every later nested loop return at once.
  if (looping_) QApplication::exit(exitCode);
}

std::optional<int> QtWindow::exitCode() const { return thread_.exitCode(); }

void QtWindow::runOnWindowThread(const std::function<void()>& work) { thread_.callVoid(work); }

// Unlike runOnWindowThread this does not wait for the work, and work posted after the end is
// dropped.
void QtWindow::postToWindowThread(std::function<void()> work) {
  if (!ended()) thread_.later(std::move(work));
}

// ---- for tests ----

QWidget* QtWindow::widget(const Text& unit) const {
  const Unit* u = find(unit);
  return u ? u->widget : nullptr;
}

QWidget* QtWindow::mainWidget() const { return frame_; }

QSystemTrayIcon* QtWindow::trayIcon() const { return tray_ ? tray_->widget() : nullptr; }

QTableView* QtWindow::listView(const Text& list) const {
  const Unit* u = find(list);
  return u ? u->view : nullptr;
}

std::vector<QMessageBox*> QtWindow::workerBoxes() const { return boxes_->workerBoxes(); }

}  // namespace korvane::platform::qt
