/*
 * Drives Qt's events from the test's own thread and builds the two window fixtures.
 * RecordedQtWindow logs each delivery under a mutex and then runs the test's handler for it, if
 * one was set; QtProgram passes deliveries to a real program instead. Both report wiring faults as
 * test failures unless a test supplies its own report.
 */
#include "tests/qt/qt_fixtures.h"

#include <gtest/gtest.h>

#include <QThread>

#include "app/main_window.h"
#include "app/shell.h"
#include "main/system.h"

namespace korvane::testing {

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    // Checked only after done() has failed, so a condition that already holds succeeds even with a
    // zero timeout.
    if (clock.elapsed() > timeout.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return true;
}

void pumpFor(std::chrono::milliseconds duration) {
  // The condition never holds, so the timeout is the normal way out and its false result is
  // dropped.
  pumpUntil([] { return false; }, duration);
}

platform::FaultReport failTheTest(platform::CodePage& codePage) {
  // Holds the code page by reference, so the code page must outlive the report.
  return [&codePage](const Text& fault) { ADD_FAILURE() << "wiring fault: " << codePage.toUtf8(fault); };
}

RecordedQtWindow::RecordedQtWindow() : RecordedQtWindow(app::mainWindowDefinition()) {}

RecordedQtWindow::RecordedQtWindow(const platform::WindowDefinition& definition, platform::FaultReport faults)
    : window(codePage, {}, faults ? std::move(faults) : failTheTest(codePage)) {
  window.load(definition, [this](const Text& handler, const platform::EventArgs& args) {
    std::function<bool(const platform::EventArgs&)> run;
    {
      std::lock_guard lock(mutex_);
      deliveries_.push_back({args.unit + ":" + handler, args.number, args.text});
      // Copied out under the lock but run after its release: a handler may pump events that
      // deliver again, or call deliveries(), and the mutex is not recursive.
      if (auto it = extra_.find(handler); it != extra_.end()) run = it->second;
    }
    return run ? run(args) : true;
  });
  // Loading raises Created and SizeChanged; the tests look at what follows.
  clear();
}

std::vector<RecordedQtWindow::Delivery> RecordedQtWindow::deliveries() const {
  std::lock_guard lock(mutex_);
  return deliveries_;
}

std::vector<Text> RecordedQtWindow::bindings() const {
  std::vector<Text> out;
  for (const auto& d : deliveries()) out.push_back(d.binding);
  return out;
}

void RecordedQtWindow::clear() {
  std::lock_guard lock(mutex_);
  deliveries_.clear();
}

void RecordedQtWindow::onHandler(const Text& handler,
                                 std::function<bool(const platform::EventArgs&)> run) {
  std::lock_guard lock(mutex_);
  extra_[handler] = std::move(run);
}

QtProgram::QtProgram(bool desktopHasTray)
    : window(codePage, {}, failTheTest(codePage), [desktopHasTray] { return desktopHasTray; }),
      platform(platformOn(window)),
      program(platform) {
  registerAllHandlers(program);
}

QtProgram::~QtProgram() {
  // A test may have ended the program already; otherwise it is ended here, before the workers are.
  if (!window.ended()) window.endProgram(0);
  endWorkers();
}

void QtProgram::load() {
  // The steps of the program's entry up to its message loop, which the test runs.
  window.setExitCallback([this] { app::freeGlobalsAtExit(program); });
  window.load(app::mainWindowDefinition(),
              [this](const Text& handler, const platform::EventArgs& args) { return program.invoke(handler, args); });
}

}  // namespace korvane::testing
