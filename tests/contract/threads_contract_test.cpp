/*
 * Checks which thread does the work when workers, handlers and the test itself call the window at
 * the same time. Tests note steps in the shared log and compare the whole sequence, so both the
 * order and the absence of extra events are checked. Results are awaited through the backend's
 * waitUntil and not by blocking on a future: with Qt the test's thread is the window's thread, and
 * a blocked one could not serve the worker.
 */
#include <atomic>
#include <string>

#include "tests/contract/window_contract.h"

namespace korvane::testing {
namespace {

using namespace contract;
using platform::Answer;
using platform::Buttons;
using Steps = std::vector<Text>;

template <typename Backend>
class ThreadsContract : public WindowContract<Backend> {
 protected:
  // Tells where the caller is running, so it has to be called inside the handler or worker in
  // question.
  Text whereAmI() const {
    return std::this_thread::get_id() == this->backend.windowThread() ? "on the window's thread"
                                                                       : "on another thread";
  }
};
TYPED_TEST_SUITE(ThreadsContract, Backends, BackendNames);

TYPED_TEST(ThreadsContract, AWorkersUnitOperationsRunOnTheWindowsThreadWhileTheWorkerWaits) {
  auto& ui = this->ui();
  // Registered before load, so the handler is in place before the window's thread can raise an
  // event.
  this->log.on("edited", [&](const platform::EventArgs&) { this->log.note("edited " + this->whereAmI()); });
  this->load();
  const Text got = this->onWorker([&] {
    this->log.note("worker " + this->whereAmI());
    ui.setCaption(kEdit, "127.0.0.1");
    this->log.note("worker's setCaption returned");
    const int row = ui.appendRow(kList);
    ui.setCell(kList, row, 1, "本机");
    ui.setCurrentRow(kList, row);
    return ui.caption(kEdit) + "|" + ui.cell(kList, row, 1) + "|" + std::to_string(ui.currentRow(kList)) +
           "|" + std::to_string(ui.rowCount(kList));
  });
  EXPECT_EQ(got, "127.0.0.1|本机|0|1");
  // Both "edited" steps come before "returned", which shows that setCaption holds the worker until
  // the handler it set off has finished.
  EXPECT_EQ(this->log.steps(), (Steps{"worker on another thread", "edited", "edited on the window's thread",
                                      "worker's setCaption returned"}));
}

// A handler's own calls answer at once, while a worker's call that came in meanwhile
// waits until the handler has returned.
TYPED_TEST(ThreadsContract, TheWindowsThreadNeverWaitsForAWorker) {
  auto& ui = this->ui();
  // Declared outside the handler because a future from std::async waits in its destructor. Inside,
  // the handler would wait for a worker that is itself waiting for the window's thread.
  std::future<void> worker;
  this->log.on("clicked", [&](const platform::EventArgs&) {
    std::atomic<bool> started{false};
    // started lives in the handler's frame. The worker touches it once, and the handler does not
    // go on until it has, so the reference is not used after the frame is gone.
    worker = std::async(std::launch::async, [&ui, &started, this] {
      started = true;
      ui.setCaption(kOtherEdit, "from the worker");
      this->log.note("worker's call returned");
    });
    while (!started) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let its call queue up
    ui.setCaption(kStatus, "busy");
    const int row = ui.appendRow(kList);
    // Already on the window's thread, so it has to run before the call returns and not be queued
    // behind the worker's call.
    ui.runOnWindowThread([&] { this->log.note("run at once"); });
    this->log.note("handler's calls done: " + ui.caption(kStatus) + " " + std::to_string(row));
  });
  this->load();
  this->backend.userClicks(kButton);
  ASSERT_TRUE(this->backend.waitUntil([&] { return this->ready(worker); }));
  // otherEdited comes after the handler's last note, although the worker's call was made while the
  // handler was still running.
  EXPECT_EQ(this->log.steps(), (Steps{"clicked", "run at once", "handler's calls done: busy 0", "otherEdited",
                                      "worker's call returned"}));
  EXPECT_EQ(ui.caption(kOtherEdit), "from the worker");
}

TYPED_TEST(ThreadsContract, AWorkersBoxBlocksThatWorkerOnlyAndTheWindowGoesOn) {
  auto& ui = this->ui();
  this->load();
  this->backend.holdNextWorkerBox();
  auto answer = std::async(std::launch::async, [&] {
    const Answer a = this->backend.boxes().show("继续吗？", "提示", Buttons::YesNo);
    this->log.note("box answered");
    return a;
  });
  // The box must be open before the clicks and calls below, or they would prove nothing about a
  // waiting box.
  ASSERT_TRUE(this->backend.waitForWorkerBox());

  // While the box waits: a user's click reaches its handler, another worker's call and
  // a call of the test's own are served.
  this->backend.userClicks(kButton);
  EXPECT_EQ(this->onWorker([&] { return ui.appendRow(kList); }), 0);
  ui.setCaption(kEdit, "x");
  // The calls above were all served while the worker was still held in its box.
  EXPECT_FALSE(this->ready(answer));
  EXPECT_EQ(this->log.steps(), (Steps{"clicked", "edited"}));

  this->backend.answerWorkerBox(Answer::Yes);
  ASSERT_TRUE(this->backend.waitUntil([&] { return this->ready(answer); }));
  EXPECT_EQ(answer.get(), Answer::Yes);
  EXPECT_EQ(this->log.steps(), (Steps{"clicked", "edited", "box answered"}));
}

TYPED_TEST(ThreadsContract, OnceTheProgramHasEndedCallsChangeNothingAndReadAsEmpty) {
  auto& ui = this->ui();
  this->load();
  std::atomic<int> exits{0};
  // Set on the window's thread; the count must be 1 after the first end and stay there after the
  // second.
  ui.runOnWindowThread([&] { ui.setExitCallback([&] { ++exits; }); });
  ui.setCaption(kStatus, "状态");
  ui.setCell(kList, ui.appendRow(kList), 0, "1.1.1.1");
  ui.setCurrentRow(kList, 0);
  this->backend.holdNextWorkerBox();
  auto waiting = std::async(std::launch::async, [&] { return this->backend.boxes().show("等待", "t", Buttons::YesNo); });
  ASSERT_TRUE(this->backend.waitForWorkerBox());

  // The program is ended with a worker still inside its box, which must neither hold up the end
  // nor be left waiting.
  EXPECT_EQ(this->backend.endProgram(3), 3);
  EXPECT_EQ(exits, 1);
  // The worker in its box goes on with the box's "no".
  ASSERT_TRUE(this->backend.waitUntil([&] { return this->ready(waiting); }));
  EXPECT_EQ(waiting.get(), Answer::No);

  this->log.clear();
  // Tries writes, callbacks, a second end and reads in one go. The new caption for kEdit would log
  // "edited" if it still took effect.
  const auto everything = [&] {
    ui.setCaption(kStatus, "后来");
    ui.setCaption(kEdit, "后来");
    ui.setCell(kList, 0, 0, "2.2.2.2");
    ui.runOnWindowThread([&] { this->log.note("ran"); });
    ui.postToWindowThread([&] { this->log.note("posted"); });
    ui.endProgram(4);
    return ui.caption(kStatus) + "|" + ui.caption(kEdit) + "|" + ui.caption(kWindow) + "|" +
           std::to_string(ui.rowCount(kList)) + "|" + std::to_string(ui.appendRow(kList)) + "|" +
           ui.cell(kList, 0, 0) + "|" + std::to_string(ui.currentRow(kList)) + "|" +
           std::to_string(ui.itemValue(kList, 0)) + "|" + std::to_string(ui.columnWidth(kList, 0)) + "|" +
           std::to_string(ui.isVisible(kWindow)) + std::to_string(ui.isEnabled(kButton)) + "|" +
           std::to_string(ui.geometry(kButton) == platform::Rect{}) + "|" +
           std::to_string(ui.currentPage(kTabs));
  };
  // In order: three empty captions, 0 rows, -1 from appendRow, an empty cell, current row -1, item
  // value 0, column width 0, not visible and not enabled, 1 for an empty geometry, page 0.
  const Text empty = "|||0|-1||-1|0|0|00|1|0";
  EXPECT_EQ(everything(), empty) << "from the test's thread";
  // Run again from a worker, whose calls must return although no loop is left to serve them.
  EXPECT_EQ(this->onWorker(everything), empty) << "from a worker";
  // Leaves time for a late callback to show up in the log before it is checked.
  this->backend.waitUntil([] { return false; }, std::chrono::milliseconds(20));
  EXPECT_TRUE(this->log.steps().empty());
  EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace korvane::testing
