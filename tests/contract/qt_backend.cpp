/*
 * Drives a real Qt window from the test's own thread by sending mouse and key events to its
 * widgets. No loop runs in the background, so timers, posted events and calls from workers get
 * their turn only while waitUntil pumps events. A test that blocks on a worker in any other way
 * would hang if that worker needs the window.
 */
#include "tests/contract/qt_backend.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>
#include <QThread>

namespace korvane::testing {

QtBackend::QtBackend(platform::FaultReport faults)
    : window_(codePage_, {}, std::move(faults)), windowThread_(std::this_thread::get_id()) {}

QtBackend::~QtBackend() {
  // The program may already have been ended by the test; it is ended here only if not.
  if (!window_.ended()) window_.endProgram(0);
}

void QtBackend::load(const platform::WindowDefinition& definition, platform::Dispatcher dispatcher) {
  window_.load(definition, std::move(dispatcher));
}

bool QtBackend::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeout.count()) return false;
    // Handles pending events for up to 5 ms, then goes back to test done, so a steady stream of
    // events cannot hold off the timeout.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return true;
}

void QtBackend::userTypes(const Text& editBox, const Text& text) {
  auto* line = qobject_cast<QLineEdit*>(window_.widget(editBox));
  ASSERT_NE(line, nullptr) << editBox;
  ASSERT_TRUE(line->isVisible()) << editBox;
  // With the old text selected, the first key replaces it. An empty text sends no keys and leaves
  // the box as it was.
  line->selectAll();
  QTest::keyClicks(line, QString::fromUtf8(codePage_.toUtf8(text)));
}

void QtBackend::userPicksTab(const Text& tabs, int page) {
  QWidget* control = window_.widget(tabs);
  ASSERT_NE(control, nullptr) << tabs;
  auto* bar = control->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr) << tabs;
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
}

void QtBackend::userResizes(int outerWidth, int outerHeight) {
  QWidget* frame = window_.mainWidget();
  // As a user's drag would: the frame's client area changes, the desktop reports it.
  frame->resize(QSize(outerWidth, outerHeight) - (frame->frameGeometry().size() - frame->size()));
  // The condition never holds, so this simply runs events for about 20 ms to let the resize
  // arrive.
  waitUntil([] { return false; }, std::chrono::milliseconds(20));
}

void QtBackend::userClicks(const Text& unit) {
  QWidget* widget = window_.widget(unit);
  ASSERT_NE(widget, nullptr) << unit;
  QTest::mouseClick(widget, Qt::LeftButton);
}

bool QtBackend::waitForWorkerBox() {
  // Counts the boxes open now, so each must be answered before waiting for the next.
  return waitUntil([this] { return window_.workerBoxes().size() == 1; });
}

void QtBackend::answerWorkerBox(platform::Answer answer) {
  const auto open = window_.workerBoxes();
  ASSERT_EQ(open.size(), 1u);
  const auto button = answer == platform::Answer::Yes  ? QMessageBox::Yes
                      : answer == platform::Answer::No ? QMessageBox::No
                                                       : QMessageBox::Ok;
  QAbstractButton* press = open.front()->button(button);
  ASSERT_NE(press, nullptr);
  press->click();
}

int QtBackend::endProgram(int exitCode) {
  // Ended first, so the loop is entered only to collect the exit code.
  window_.endProgram(exitCode);
  return window_.runMessageLoop();
}

}  // namespace korvane::testing
