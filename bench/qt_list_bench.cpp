// Fills, sorts and scrolls a 100,000-row list of the Qt window and prints the times,
// for the window's own thread and for a worker whose every call waits for that thread.
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableView>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/main_window.h"
#include "app/source_pages.h"
#include "platform/linux/iconv_code_page.h"
#include "platform/qt/qt_window.h"

namespace {

using korvane::Text;

constexpr int kRows = 100000;

void fill(korvane::platform::WindowRuntime& ui, const Text& list) {
  for (int i = 0; i < kRows; ++i) {
    const int row = ui.appendRow(list);
    // Spreads i over the last three parts, so no two rows share an address: i = 70000 gives
    // 10.1.17.112.
    ui.setCell(list, row, 0, "10." + std::to_string(i >> 16) + "." + std::to_string((i >> 8) & 255) + "." +
                                 std::to_string(i & 255));
    ui.setCell(list, row, 1, "备注");
    for (int c = 2; c < 5; ++c) ui.setCell(list, row, c, std::to_string(i % 500) + "ms");
    // Values run from 0 to 499 and repeat, so 200 rows share each one.
    ui.setItemValue(list, row, static_cast<std::uint32_t>(i % 500));
  }
}

// Nanoseconds keep the fraction that elapsed(), in whole milliseconds, would drop.
double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform when constructed. The final 0 keeps a
  // value already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  korvane::platform::linux_host::IconvCodePage codePage;
  korvane::platform::qt::QtWindow ui(codePage);
  ui.load(korvane::app::mainWindowDefinition(), [](const Text&, const auto&) { return true; });
  const auto& pages = korvane::app::sourcePages();
  const Text& list = pages[0].list;
  // Must match fill: one appendRow, five setCell and one setItemValue for each row.
  const int callsPerRow = 7;

  QElapsedTimer t;
  t.start();
  fill(ui, list);
  const double windowThread = ms(t);
  std::printf("fill %d rows on the window's thread: %8.1f ms (%.2f us per call)\n", kRows, windowThread,
              windowThread * 1000 / (kRows * callsPerRow));

  ui.setCurrentRow(list, kRows / 2);
  t.restart();
  // The casts come before the subtraction so that it can go negative: a = 499, b = 0 gives -499,
  // where unsigned values would wrap.
  ui.sortRows(list, [](std::uint32_t a, std::uint32_t b, std::uint32_t) { return static_cast<int>(b) - static_cast<int>(a); }, 0);
  std::printf("sort %d rows:                        %8.1f ms\n", kRows, ms(t));

  QTableView* view = ui.listView(list);
  t.restart();
  for (int step = 0; step < 50; ++step) {
    // Multiplying first matters: step / 49 alone would be 0 for every step but the last. Step 0 is
    // the top, step 49 the bottom.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() * step / 49);
    // Grabbing renders at once, so painting is timed without an event loop.
    view->viewport()->grab();
  }
  std::printf("scroll and paint 50 pages:                %8.1f ms\n", ms(t));

  const Text& other = pages[1].list;
  bool done = false;
  t.restart();
  // The worker's calls wait for this thread, so the loop below must process events until the fill
  // ends; joining first would block both.
  std::thread worker([&] {
    fill(ui, other);
    // Posted after the last row and run on the thread that reads the flag, so a plain bool is
    // enough.
    ui.postToWindowThread([&] { done = true; });
  });
  while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  const double fromWorker = ms(t);
  worker.join();
  std::printf("fill %d rows from a worker:        %8.1f ms (%.2f us per call)\n", kRows, fromWorker,
              fromWorker * 1000 / (kRows * callsPerRow));
  ui.endProgram(0);
  return 0;
}
