/*
 * Calls the window's runtime methods with a unit name that the loaded window does not have, on the
 * test's own thread and on a worker, for every backend in Backends. Each case pairs a call with
 * the text its result must turn into. The fault log is emptied before each run, so the one report
 * found afterwards belongs to that run.
 */
#include <string>

#include "tests/contract/window_contract.h"

namespace korvane::testing {
namespace {

using namespace contract;

template <typename Backend>
class UnknownUnitsContract : public WindowContract<Backend> {
 protected:
  // The base class depends on Backend, so its members are found only through this->.
  void SetUp() override { this->load(); }
};
TYPED_TEST_SUITE(UnknownUnitsContract, Backends, BackendNames);

// A misspelt name is a programming error: each call reports it once, changes nothing
// and reads as empty, whichever thread makes it.
TYPED_TEST(UnknownUnitsContract, ACallOnAUnitTheWindowLacksIsReportedOnceAndReadsAsEmpty) {
  auto& ui = this->ui();
  const Text missing = "没有这个";
  // Calls without a result return an empty Text so that all cases share one signature. Booleans go
  // through std::to_string: "0" is false, and the "1" of geometry means that it equals an empty
  // Rect.
  struct Case {
    const char* call;
    std::function<Text()> run;
    Text result;
  } cases[] = {
      {"setCaption", [&] { ui.setCaption(missing, "x"); return Text(); }, ""},
      {"caption", [&] { return ui.caption(missing); }, ""},
      {"isEnabled", [&] { return std::to_string(ui.isEnabled(missing)); }, "0"},
      {"isVisible", [&] { return std::to_string(ui.isVisible(missing)); }, "0"},
      {"setWidth", [&] { ui.setWidth(missing, 10); return Text(); }, ""},
      {"geometry", [&] { return std::to_string(ui.geometry(missing) == platform::Rect{}); }, "1"},
      {"rowCount", [&] { return std::to_string(ui.rowCount(missing)); }, "0"},
      {"appendRow", [&] { return std::to_string(ui.appendRow(missing)); }, "-1"},
      {"cell", [&] { return ui.cell(missing, 0, 0); }, ""},
      {"currentRow", [&] { return std::to_string(ui.currentRow(missing)); }, "-1"},
      {"columnWidth", [&] { return std::to_string(ui.columnWidth(missing, 0)); }, "0"},
  };
  for (const auto& c : cases) {
    for (bool fromWorker : {false, true}) {
      SCOPED_TRACE(std::string(c.call) + (fromWorker ? " from a worker" : ""));
      this->log.clearFaults();
      EXPECT_EQ(fromWorker ? this->onWorker(c.run) : c.run(), c.result);
      EXPECT_EQ(this->log.faults(), std::vector<Text>{"unknown unit " + missing});
    }
  }
  // TearDown expects no faults, and the last run has left its report in the log.
  this->log.clearFaults();
  EXPECT_EQ(this->log.steps(), std::vector<Text>{});
  // The real units are untouched.
  EXPECT_EQ(ui.rowCount(kList), 0);
  EXPECT_EQ(ui.caption(kStatus), "");
}

}  // namespace
}  // namespace korvane::testing
