/*
 * Calls the window's by-name operations with a name it has no unit for, checking both what comes
 * back and what is reported. One table pairs each operation with a test for its empty result. It
 * is run on a live window, where each call must report one fault, and again after the program has
 * ended, where the results must be the same but no fault may appear. The fixture collects faults
 * in a vector instead of letting them fail the test. Two further cases raise the fault from a
 * worker thread and through a window that was given no fault report.
 */
#include <gtest/gtest.h>

#include <future>

#include "app/main_window.h"
#include "app/source_pages.h"
#include "app/unit_names.h"
#include "tests/qt/qt_fixtures.h"

namespace korvane::testing {
namespace {

const Text kNoSuchUnit = "没有这个";

// One operation on a name the window lacks, and whether it read as empty.
struct Operation {
  // Goes into SCOPED_TRACE, so a failure inside the loop tells which operation it came from.
  const char* name;
  // What counts as empty depends on the call: "" for text, 0 for counts and widths, -1 for a row
  // index, false for a state.
  std::function<bool(platform::qt::QtWindow&, const Text&)> readsEmpty;
};

// Every operation that names a unit or a menu.
std::vector<Operation> operations() {
  using platform::Rect;
  // Wraps a call that has no result to check. It yields true once the call returns, so for setters
  // the fault list is the real check.
  auto does = [](auto act) {
    return [act](platform::qt::QtWindow& ui, const Text& name) {
      act(ui, name);
      return true;
    };
  };
  return {
      {"caption", [](auto& ui, const Text& n) { return ui.caption(n).empty(); }},
      {"setCaption", does([](auto& ui, const Text& n) { ui.setCaption(n, "x"); })},
      {"isEnabled", [](auto& ui, const Text& n) { return !ui.isEnabled(n); }},
      {"setEnabled", does([](auto& ui, const Text& n) { ui.setEnabled(n, true); })},
      {"isVisible", [](auto& ui, const Text& n) { return !ui.isVisible(n); }},
      {"setVisible", does([](auto& ui, const Text& n) { ui.setVisible(n, true); })},
      {"geometry", [](auto& ui, const Text& n) { return ui.geometry(n) == Rect{}; }},
      {"setLeft", does([](auto& ui, const Text& n) { ui.setLeft(n, 5); })},
      {"setTop", does([](auto& ui, const Text& n) { ui.setTop(n, 5); })},
      {"setWidth", does([](auto& ui, const Text& n) { ui.setWidth(n, 5); })},
      {"setHeight", does([](auto& ui, const Text& n) { ui.setHeight(n, 5); })},
      {"currentPage", [](auto& ui, const Text& n) { return ui.currentPage(n) == 0; }},
      {"setCurrentPage", does([](auto& ui, const Text& n) { ui.setCurrentPage(n, 1); })},
      {"rowCount", [](auto& ui, const Text& n) { return ui.rowCount(n) == 0; }},
      {"appendRow", [](auto& ui, const Text& n) { return ui.appendRow(n) == -1; }},
      {"insertRow", does([](auto& ui, const Text& n) { ui.insertRow(n, 0); })},
      {"deleteAllRows", does([](auto& ui, const Text& n) { ui.deleteAllRows(n); })},
      {"cell", [](auto& ui, const Text& n) { return ui.cell(n, 0, 0).empty(); }},
      {"setCell", does([](auto& ui, const Text& n) { ui.setCell(n, 0, 0, "x"); })},
      {"columnWidth", [](auto& ui, const Text& n) { return ui.columnWidth(n, 0) == 0; }},
      {"setColumnWidth", does([](auto& ui, const Text& n) { ui.setColumnWidth(n, 0, 9); })},
      {"currentRow", [](auto& ui, const Text& n) { return ui.currentRow(n) == -1; }},
      {"setCurrentRow", does([](auto& ui, const Text& n) { ui.setCurrentRow(n, 0); })},
      {"itemValue", [](auto& ui, const Text& n) { return ui.itemValue(n, 0) == 0u; }},
      {"setItemValue", does([](auto& ui, const Text& n) { ui.setItemValue(n, 0, 7); })},
      {"sortRows", does([](auto& ui, const Text& n) {
         ui.sortRows(n, [](std::uint32_t, std::uint32_t, std::uint32_t) { return 0; }, 0);
       })},
      {"popupMenu", does([](auto& ui, const Text& n) {
         // Nothing in this test would close a menu, so the call has to return without showing one.
         ui.popupMenu(n, {10, 10}, platform::MenuAnchor::TopLeft, {});
       })},
      {"registerDropTarget", does([](auto& ui, const Text& n) { ui.registerDropTarget(n); })},
      {"showOpenFileDialog", [](auto& ui, const Text& n) { return !ui.showOpenFileDialog(n, "", ""); }},
  };
}

class QtFaults : public ::testing::Test {
 protected:
  QtFaults() : w(app::mainWindowDefinition(), [this](const Text& fault) { faults.push_back(fault); }) {}

  // Declared ahead of w because members are built in order and destroyed in reverse: the fault
  // callback writes here for as long as w lives.
  std::vector<Text> faults;  // the window's thread only
  RecordedQtWindow w;
};

TEST_F(QtFaults, AnUnknownNameIsReportedOnceByNameAndReadsAsEmpty) {
  auto& ui = w.ui();
  for (const auto& op : operations()) {
    SCOPED_TRACE(op.name);
    // Emptied for each operation, so that the comparison with a one-element vector catches a
    // missing fault as well as a doubled one.
    faults.clear();
    EXPECT_TRUE(op.readsEmpty(ui, kNoSuchUnit));
    EXPECT_EQ(faults, std::vector<Text>{"unknown unit 没有这个"});
  }
  // Nothing reached a handler, and the known units are as they were.
  EXPECT_TRUE(w.deliveries().empty());
  EXPECT_EQ(ui.rowCount(app::sourcePages()[0].list), 0);
  EXPECT_TRUE(ui.isVisible(app::kMainWindow));
}

TEST_F(QtFaults, AWorkersCallIsReportedAsWell) {
  auto& ui = w.ui();
  auto count = std::async(std::launch::async, [&] { return ui.rowCount(kNoSuchUnit); });
  // Polls the future with a zero wait so that this thread keeps running events while the worker is
  // inside its call. Blocking in get() straight away would stop them.
  ASSERT_TRUE(pumpUntil([&] { return count.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(count.get(), 0);
  EXPECT_EQ(faults, std::vector<Text>{"unknown unit 没有这个"});
}

TEST_F(QtFaults, NothingIsReportedOnceTheProgramHasEnded) {
  auto& ui = w.ui();
  // From here on the calls must still return their empty values, as late callers may depend on
  // them, but must stay silent.
  ui.endProgram(0);
  for (const auto& op : operations()) {
    SCOPED_TRACE(op.name);
    EXPECT_TRUE(op.readsEmpty(ui, kNoSuchUnit));
  }
  EXPECT_TRUE(faults.empty());
}

TEST(QtFaultsByDefault, GoToStandardErrorInUtf8) {
  // Built without RecordedQtWindow, which would put its own report in place of the window's
  // default.
  platform::linux_host::IconvCodePage codePage;
  platform::qt::QtWindow window(codePage);
  window.load(app::mainWindowDefinition(), [](const Text&, const platform::EventArgs&) { return true; });
  ::testing::internal::CaptureStderr();
  window.setEnabled(kNoSuchUnit, false);
  const std::string written = ::testing::internal::GetCapturedStderr();
  // The escapes are the UTF-8 bytes of the four characters in kNoSuchUnit, three bytes each, so
  // the expected text does not depend on how this source's literals are encoded.
  EXPECT_EQ(written, "korvane: wiring fault: unknown unit \xE6\xB2\xA1\xE6\x9C\x89\xE8\xBF\x99\xE4\xB8\xAA\n");
}

}  // namespace
}  // namespace korvane::testing
