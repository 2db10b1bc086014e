/*
 * Drives the batch box through the headless window: a text is typed, the start button pressed, and
 * the outcome read from the batch file, the custom list, its labels and the scripted ping's calls.
 * Holding the pings freezes a run so that its middle can be checked, and waitRestored() then waits
 * for its end. The fixture starts a fresh program for each test, while the refusal test builds one
 * for every case of its table.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/unit_names.h"
#include "tests/workbench/list_fixture.h"
#include "tests/workbench/source_test_support.h"

namespace korvane {
namespace {

using testing::customPage;
using testing::listRows;
using testing::ProgramHarness;
using testing::Rows;
using testing::waitRestored;

const int kOtherPage = static_cast<int>(app::Page::Other);
const int kCustomPage = static_cast<int>(app::Page::Custom);

// Types the text into the batch box on page 其他 and presses 检测.
bool startBatch(ProgramHarness& h, const Text& text) {
  auto& ui = h.ui();
  // True means that the three steps worked on the window, not that a batch began: a refused batch
  // gives true as well.
  return ui.pickTab(app::kTabs, kOtherPage) && ui.type(app::kBatchEdit, text) && ui.click(app::kBatchStartButton);
}

// Every custom row's address and its three Ping cells.
Rows customRows(ProgramHarness& h) {
  Rows rows = listRows(h.ui(), customPage().list, 5);
  for (auto& row : rows) row.erase(row.begin() + 1);
  return rows;
}

Text batchFile(ProgramHarness& h) { return h.file("ping.txt"); }

class BatchPing : public ::testing::Test {
 protected:
  void SetUp() override {
    h.start();
    // Each address has a delay of its own, so a cell shows which address was really pinged for its
    // row.
    h.ping.setReply("10.4.0.1", 11);
    h.ping.setReply("10.4.0.2", 22);
    h.ping.setReply("10.4.0.3", 33);
  }
  ProgramHarness h;
};

TEST_F(BatchPing, EveryAddressOfTheTextBecomesACustomRowAndIsPinged) {
  auto& ui = h.ui();
  const Text text = "first 10.4.0.1, then host.example.test\r\n10.4.0.2 and 10.4.0.1 again";
  // Held before the start; otherwise replies could replace the "0" cells before they are compared.
  h.ping.hold();
  ASSERT_TRUE(startBatch(h, text));
  EXPECT_EQ(h.readFile(batchFile(h)), text);
  EXPECT_EQ(ui.caption(customPage().pathLabel), batchFile(h));
  EXPECT_EQ(h.config("自定义文件名"), batchFile(h));
  EXPECT_EQ(ui.caption(customPage().countLabel), "共3个IP");
  EXPECT_EQ(customRows(h), (Rows{{"10.4.0.1", "0", "0", "0"}, {"10.4.0.2", "0", "0", "0"},
                                 {"10.4.0.1", "0", "0", "0"}}));
  EXPECT_EQ(ui.caption(customPage().pingButton), "停止");
  EXPECT_EQ(ui.currentPage(app::kTabs), kCustomPage);
  EXPECT_TRUE(ui.isVisible(app::kUpdateButton));
  EXPECT_TRUE(ui.isVisible(app::kAboutButton));
  EXPECT_TRUE(ui.boxes().empty());

  h.ping.release();
  ASSERT_TRUE(waitRestored(h, customPage()));
  EXPECT_EQ(customRows(h), (Rows{{"10.4.0.1", "11ms", "11ms", "11ms"}, {"10.4.0.2", "22ms", "22ms", "22ms"},
                                 {"10.4.0.1", "11ms", "11ms", "11ms"}}));
}

TEST_F(BatchPing, ASecondBatchReplacesTheFileAndTheList) {
  ASSERT_TRUE(startBatch(h, "10.4.0.1 10.4.0.2 and a longer first text"));
  // The first run has to end before the next start, because a batch is refused while the custom
  // list pings.
  ASSERT_TRUE(waitRestored(h, customPage()));
  ASSERT_TRUE(startBatch(h, "10.4.0.3"));
  // The first text is longer, so any of its bytes left behind in the file would show here.
  EXPECT_EQ(h.readFile(batchFile(h)), "10.4.0.3");
  ASSERT_TRUE(waitRestored(h, customPage()));
  EXPECT_EQ(customRows(h), (Rows{{"10.4.0.3", "33ms", "33ms", "33ms"}}));
  EXPECT_EQ(h.ui().caption(customPage().countLabel), "共1个IP");
}

// Pasted text arrives as the box's own bytes: non-breaking spaces and full-width digits
// reach the file unchanged, and only the ASCII addresses become rows.
TEST_F(BatchPing, PastedTextReachesTheFileByteForByte) {
  const Bytes pasted = "10.4.0.1\xC2\xA0\xC2\xA0" "10.4.0.2\xE3\x80\x80\xEF\xBC\x91\xEF\xBC\x90.4.0.9 "
                       "\xE6\x9C\x8D\xE5\x8A\xA1\xE5\x99\xA8" "10.4.0.3\xE2\x82\xAC";
  const Text text = h.codePage.fromUtf8(pasted);
  ASSERT_TRUE(startBatch(h, text));
  const auto written = h.readFile(batchFile(h));
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(*written, text);
  // Going back to UTF-8 also catches characters lost in fromUtf8(), which the comparison with text
  // alone would miss.
  EXPECT_EQ(h.codePage.toUtf8(*written), pasted);
  ASSERT_TRUE(waitRestored(h, customPage()));
  EXPECT_EQ(customRows(h), (Rows{{"10.4.0.1", "11ms", "11ms", "11ms"}, {"10.4.0.2", "22ms", "22ms", "22ms"},
                                 {"10.4.0.3", "33ms", "33ms", "33ms"}}));
}

TEST_F(BatchPing, ATextWithoutAddressesLeavesAnEmptyListThatIsGivenBackAtOnce) {
  ASSERT_TRUE(startBatch(h, "no addresses here, only host.example.test"));
  // A run without rows must still end by itself and give the controls back, although no ping ever
  // reports.
  ASSERT_TRUE(waitRestored(h, customPage()));
  EXPECT_EQ(h.ui().rowCount(customPage().list), 0);
  EXPECT_EQ(h.ui().caption(customPage().countLabel), "共0个IP");
  EXPECT_TRUE(h.ping.calls().empty());
}

TEST_F(BatchPing, CheckIsEnabledWhileTheBoxHasTextAndClearEmptiesIt) {
  auto& ui = h.ui();
  ASSERT_TRUE(ui.pickTab(app::kTabs, kOtherPage));
  // Enabled before the first edit: a press then does nothing at all.
  ASSERT_TRUE(ui.click(app::kBatchStartButton));
  EXPECT_FALSE(h.files.exists(batchFile(h)));
  EXPECT_EQ(ui.currentPage(app::kTabs), kOtherPage);
  EXPECT_TRUE(ui.boxes().empty());

  ASSERT_TRUE(ui.type(app::kBatchEdit, "10.4.0.1"));
  EXPECT_TRUE(ui.isEnabled(app::kBatchStartButton));
  // From the first edit on, the button follows the text: typing enables it, and an emptied box
  // disables it.
  ASSERT_TRUE(ui.type(app::kBatchEdit, ""));
  EXPECT_FALSE(ui.isEnabled(app::kBatchStartButton));
  ASSERT_TRUE(ui.type(app::kBatchEdit, "10.4.0.1\r\n10.4.0.2"));
  ASSERT_TRUE(ui.click(app::kBatchClearButton));
  EXPECT_EQ(ui.caption(app::kBatchEdit), "");
  // Clearing counts as an edit too, so the button goes off with the text.
  EXPECT_FALSE(ui.isEnabled(app::kBatchStartButton));
  EXPECT_FALSE(h.files.exists(batchFile(h)));
}

// A refused batch leaves the box, the batch file, the custom page and the page shown as
// they were.
TEST(BatchPingRefused, WhileTheCustomListsWorkersRun) {
  struct Case {
    const char* name;
    // Returns void because ASSERT_TRUE can only be used in functions that do.
    std::function<void(ProgramHarness&)> makeBusy;
    Text message;
  };
  const auto& custom = customPage();
  const Case cases[] = {
      {"the custom list pings",
       [&](ProgramHarness& h) { ASSERT_TRUE(testing::pressPing(h, custom)); }, "请先停止自定义Ping模式"},
      {"a stopped run finishes its echoes",
       [&](ProgramHarness& h) {
         // The first batch has already made pings, so the wait counts from here. The single row
         // sends three; with all of them held, the second press stops a run that can't finish yet.
         const std::size_t before = h.ping.calls().size();
         ASSERT_TRUE(testing::pressPing(h, custom));
         ASSERT_TRUE(testing::waitForHeldPings(h, before + 3, 3));
         ASSERT_TRUE(testing::pressPing(h, custom));
       },
       "该列表正在停止Ping，请稍后再试！"},
      {"a row is re-pinged",
       [&](ProgramHarness& h) {
         // Starts the re-ping through its handler, with the row and the popup list it is to work
         // on set beforehand.
         h.ui().sync([&] {
           h.ui().setCurrentRow(custom.list, 0);
           h.program.state.popupListId = app::ListId::Custom;
           h.program.invoke("repingSelectedRow");
         });
       },
       "该列表正在Ping，请先停止Ping！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    h.start();
    auto& ui = h.ui();
    ASSERT_TRUE(startBatch(h, "10.4.0.1"));
    ASSERT_TRUE(waitRestored(h, custom));
    // Held only after the first run is over, which could not finish otherwise.
    h.ping.hold();
    c.makeBusy(h);
    // Counted after makeBusy, so a box shown on the way there isn't taken for the refusal.
    const std::size_t boxesBefore = ui.boxes().size();

    ASSERT_TRUE(startBatch(h, "10.4.0.2 10.4.0.3"));
    ASSERT_EQ(ui.boxes().size(), boxesBefore + 1);
    EXPECT_EQ(ui.boxes().back().text, c.message);
    EXPECT_EQ(ui.boxes().back().title, "信息：");
    EXPECT_EQ(h.readFile(batchFile(h)), "10.4.0.1");
    EXPECT_EQ(ui.caption(app::kBatchEdit), "10.4.0.2 10.4.0.3");
    EXPECT_EQ(ui.currentPage(app::kTabs), kOtherPage);
    EXPECT_EQ(ui.caption(custom.pathLabel), batchFile(h));
    EXPECT_EQ(listRows(ui, custom.list, 1), (Rows{{"10.4.0.1"}}));
    h.ping.release();
  }
}

}  // namespace
}  // namespace korvane
