/*
 * Checks how calls on the Qt window behave across threads: a worker's call is carried out on the
 * window's thread, a box shown by a worker holds up that worker but not the window, and one shown
 * by a handler holds up the handler. The test's thread owns the window, so workers run through
 * std::async while pumpUntil keeps the events going that their calls depend on. The last test ends
 * the program and checks that waiting and later calls still return.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <future>
#include <thread>

#include "app/source_pages.h"
#include "app/unit_names.h"
#include "tests/qt/qt_fixtures.h"

namespace korvane::testing {
namespace {

using platform::Answer;
using platform::Buttons;

// Runs `work` on a thread of its own while the test's thread runs the window's events.
template <typename R>
R onWorker(const std::function<R()>& work) {
  // launch::async is needed: a deferred task would answer wait_for with deferred and never become
  // ready, because nothing starts it before get().
  auto result = std::async(std::launch::async, work);
  EXPECT_TRUE(pumpUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  return result.get();
}

TEST(QtThreads, AWorkersUnitOperationsRunOnTheWindowsThread) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  const auto windowThread = std::this_thread::get_id();
  std::thread::id handlerThread;
  w.onHandler("onSinglePingTargetChanged", [&](const platform::EventArgs&) {
    handlerThread = std::this_thread::get_id();
    return true;
  });
  const auto& hosts = app::sourcePages()[1];
  const Text got = onWorker<Text>([&] {
    ui.setCaption("编辑框_其他_ip", "127.0.0.1");
    const int row = ui.appendRow(hosts.list);
    ui.setCell(hosts.list, row, 1, "本机");
    ui.setCurrentRow(hosts.list, row);
    return ui.caption("编辑框_其他_ip") + "|" + ui.cell(hosts.list, row, 1) + "|" +
           std::to_string(ui.currentRow(hosts.list)) + "|" + std::to_string(ui.rowCount(hosts.list));
  });
  // Caption, cell, current row and row count, in that order: the first row has index 0 and makes
  // the count 1.
  EXPECT_EQ(got, "127.0.0.1|本机|0|1");
  EXPECT_EQ(handlerThread, windowThread);
  // Only the caption raised an event; adding, filling and selecting the row from code raised none.
  EXPECT_EQ(w.bindings(), (std::vector<Text>{"编辑框_其他_ip:onSinglePingTargetChanged"}));
}

TEST(QtThreads, AWorkersBoxLeavesTheWindowUsableAndGivesItsAnswer) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  auto answer = std::async(std::launch::async, [&] { return ui.show("继续吗？", "提示", Buttons::YesNo); });
  ASSERT_TRUE(pumpUntil([&] { return ui.workerBoxes().size() == 1; }));
  QMessageBox* box = ui.workerBoxes().front();
  EXPECT_EQ(box->windowTitle(), QStringLiteral(u"提示"));
  EXPECT_EQ(box->text(), QStringLiteral(u"继续吗？"));
  EXPECT_EQ(box->parentWidget(), nullptr);
  // With no parent and no modality the box does not block input to the window, which the click
  // below relies on.
  EXPECT_EQ(box->windowModality(), Qt::NonModal);
  EXPECT_EQ(box->buttons().size(), 2);

  // While the box waits the window goes on: clicks reach handlers, workers' calls run.
  QTest::mouseClick(ui.widget(app::kAboutButton), Qt::LeftButton);
  EXPECT_EQ(w.bindings(), (std::vector<Text>{"按钮_关于:showAbout"}));
  EXPECT_EQ(onWorker<int>([&] { return ui.appendRow(app::kTraceList); }), 0);
  EXPECT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::timeout);

  box->button(QMessageBox::No)->click();
  ASSERT_TRUE(pumpUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(answer.get(), Answer::No);
}

TEST(QtThreads, BoxesTakeTheDefaultTitleAndAnswerByTheirButtons) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  struct Case {
    Buttons buttons;
    QMessageBox::StandardButton press;  // NoButton: closed from the frame
    Answer expected;
  } cases[] = {{Buttons::Ok, QMessageBox::Ok, Answer::Ok},
               {Buttons::YesNo, QMessageBox::Yes, Answer::Yes},
               {Buttons::YesNo, QMessageBox::NoButton, Answer::No}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.press));
    auto answer = std::async(std::launch::async, [&] { return ui.show("完成", platform::kDefaultBoxTitle, c.buttons); });
    ASSERT_TRUE(pumpUntil([&] { return ui.workerBoxes().size() == 1; }));
    QMessageBox* box = ui.workerBoxes().front();
    EXPECT_EQ(box->windowTitle(), QStringLiteral(u"信息："));
    if (c.press == QMessageBox::NoButton)
      box->close();
    else
      box->button(c.press)->click();
    ASSERT_TRUE(pumpUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(answer.get(), c.expected);
    // The answer can be ready before the box has left the list. Without this wait the next round's
    // size() == 1 could be met by the old box.
    ASSERT_TRUE(pumpUntil([&] { return ui.workerBoxes().empty(); }));
  }
}

TEST(QtThreads, AHandlersBoxWaitsInsideTheHandler) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  std::vector<Text> steps;
  w.onHandler("showAbout", [&](const platform::EventArgs&) {
    steps.push_back("before");
    const Answer a = ui.show("关于", platform::kDefaultBoxTitle, Buttons::YesNo);
    steps.push_back(a == Answer::Yes ? "yes" : "other");
    return true;
  });
  // The timer must be set before the click, because mouseClick returns only after the handler has,
  // and the handler waits in show() until the box is answered. Events still run during that wait,
  // so the timer fires and presses Yes between the handler's two steps.
  QTimer::singleShot(50, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    steps.push_back("open");
    box->button(QMessageBox::Yes)->click();
  });
  QTest::mouseClick(ui.widget(app::kAboutButton), Qt::LeftButton);
  EXPECT_EQ(steps, (std::vector<Text>{"before", "open", "yes"}));
}

TEST(QtThreads, OnceTheProgramHasEndedCallsReadAsEmptyAndWaitersGoOn) {
  RecordedQtWindow w;
  auto& ui = w.ui();
  bool exited = false;
  ui.setExitCallback([&] { exited = true; });
  ui.setCaption(app::kHintLabel, "x");
  auto waiting = std::async(std::launch::async, [&] { return ui.show("等待", "t", Buttons::YesNo); });
  ASSERT_TRUE(pumpUntil([&] { return ui.workerBoxes().size() == 1; }));

  std::atomic<bool> release{false};
  auto ended = std::async(std::launch::async, [&] {
    ui.endProgram(3);
    while (!release) std::this_thread::yield();
    // The worker gets here only after the test has seen ended(), so these reads are surely made
    // after the end.
    return ui.caption(app::kHintLabel) + "|" + std::to_string(ui.appendRow(app::kTraceList)) + "|" +
           std::to_string(ui.isVisible(app::kMainWindow));
  });
  ASSERT_TRUE(pumpUntil([&] { return ui.ended(); }));
  release = true;
  EXPECT_TRUE(exited);
  EXPECT_EQ(ui.exitCode(), 3);
  // No events are pumped from here on: the ended window must already have let the waiter go, with
  // No as its answer.
  ASSERT_EQ(waiting.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_EQ(waiting.get(), Answer::No);
  // An empty caption, row -1 and a false printed as 0 are what the calls give once the program has
  // ended.
  EXPECT_EQ(ended.get(), "|-1|0");
  EXPECT_EQ(ui.caption(app::kHintLabel), "");
  EXPECT_EQ(ui.runMessageLoop(), 3);
}

}  // namespace
}  // namespace korvane::testing
