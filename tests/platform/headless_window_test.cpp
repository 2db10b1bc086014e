/*
 * Runs a HeadlessWindow on a thread of its own and plays the user, the workers and the scripted
 * boxes, menus and dialogs against it from the test thread. The fixture builds one small
 * definition; start() loads it and runs the message loop on the new thread, and must come before a
 * test uses the window. Bound events come back through dispatch(), which logs handler names and
 * what the handler could see at that moment. Those logs belong to the window thread, so tests copy
 * them inside window.sync() before comparing. TearDown() ends the loop and joins the thread.
 */
#include "platform/headless/headless_window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace korvane::platform::headless {
namespace {

using namespace std::chrono_literals;

// A small window of its own, so that the runtime's rules are seen apart from the program.
class MiniWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    def.name = "win";
    def.caption = "Mini";
    def.outerWidth = 300;
    def.outerHeight = 200;
    // Page -1 marks a unit that sits on no tab page; otherwise the number is an index into
    // tabs.pages, so 0 is "a" and 1 is "b".
    auto unit = [](const Text& name, UnitKind kind, const Text& parent, int page) {
      UnitDefinition u;
      u.name = name;
      u.kind = kind;
      u.parent = parent;
      u.page = page;
      return u;
    };
    auto tabs = unit("tabs", UnitKind::TabControl, "", -1);
    tabs.geometry = {0, 0, 200, 100};
    tabs.pages = {"a", "b"};
    def.units.push_back(tabs);
    def.units.push_back(unit("edit", UnitKind::EditBox, "tabs", 0));
    auto digits = unit("digits", UnitKind::EditBox, "tabs", 0);
    digits.digitsAndMinusOnly = true;
    def.units.push_back(digits);
    def.units.push_back(unit("button", UnitKind::Button, "tabs", 0));
    // This unit gets no binding below, so a refused click on it shows in the return value alone.
    auto off = unit("off", UnitKind::Button, "tabs", 0);
    off.enabled = false;
    def.units.push_back(off);
    def.units.push_back(unit("other", UnitKind::Button, "tabs", 1));
    auto list = unit("list", UnitKind::ListView, "tabs", 0);
    list.columns = {{"A", 10}, {"B", 10}};
    list.headerClickable = true;
    def.units.push_back(list);
    // Copied after the list got its columns, so the two lists differ in name and header clicks and
    // in nothing else.
    auto fixed = list;
    fixed.name = "fixed";
    fixed.headerClickable = false;
    def.units.push_back(fixed);
    def.units.push_back(unit("label", UnitKind::TransparentLabel, "", -1));
    // The entry without text still takes a position: "One" is 0, the blank entry 1, "Two" 2 and
    // "Three" 3. Menu bindings count in these positions.
    def.menus.push_back({"menu", {{"One"}, {"", true}, {"Two"}, {"Three"}}});
    for (auto [unit, event, handler] :
         std::initializer_list<std::tuple<const char*, Event, const char*>>{
             {"win", Event::Created, "created"},
             {"win", Event::SizeChanged, "sized"},
             {"win", Event::CloseRequested, "close"},
             {"tabs", Event::PageChanged, "page"},
             {"edit", Event::ContentChanged, "edited"},
             {"digits", Event::ContentChanged, "digitsEdited"},
             {"button", Event::Click, "clicked"},
             {"other", Event::Click, "otherClicked"},
             {"list", Event::HeaderClick, "header"},
             {"fixed", Event::HeaderClick, "fixedHeader"},
             {"list", Event::RightClick, "popup"},
             {"list", Event::Click, "rowClicked"},
             {"label", Event::LeftButtonDown, "pressed"}})
      def.bindings.push_back({unit, event, handler});
    // The last value picks the menu entry by position, here 2 for "Two". It has to change if
    // entries are put in front of that one.
    def.bindings.push_back({"menu", Event::Click, "two", 2});
  }

  // Destroying a joinable std::thread terminates the program, so a started loop has to be ended
  // and joined here. A test that has joined the thread itself leaves it not joinable, and a test
  // that never started has nothing to stop.
  void TearDown() override {
    if (thread.joinable()) {
      window.endProgram(0);
      thread.join();
    }
  }

  // Loading happens on the new thread as well, not just the loop, so the Created and SizeChanged
  // handlers already run there. The wait at the end keeps the test from touching units before they
  // exist. Whatever a handler reads without a lock, such as onHandler, has to be set before this
  // call.
  void start() {
    thread = std::thread([this] {
      window.load(def, [this](const Text& handler, const EventArgs& args) {
        return dispatch(handler, args);
      });
      window.runMessageLoop();
    });
    ASSERT_TRUE(window.waitLoaded());
  }

  // Runs on the window thread for each bound event. The result matters for "close", where false
  // refuses the closing; that branch returns early, so onHandler does not see it.
  bool dispatch(const Text& handler, const EventArgs&) {
    calls.push_back(handler);
    // Read back inside the handler to prove that the new content is in place before the event is
    // raised.
    if (handler == "edited") editSeen.push_back(window.caption("edit"));
    if (handler == "sized") {
      // setWidth() below raises SizeChanged again before it returns, so dispatch() re-enters
      // itself and this counter measures how deep. At load the width is 300: depth 1 sets 400,
      // depth 2 finds 400 and stops.
      ++sizeDepth;
      maxDepth = std::max(maxDepth, sizeDepth);
      // The condition ends the recursion: once the width is 400 the nested run changes nothing.
      if (window.geometry("win").width < 400) window.setWidth("win", 400);
      // Taken after the correction, so the outer run records the corrected width too and not the
      // one it was called with.
      widthsSeen.push_back(window.geometry("win").width);
      --sizeDepth;
    }
    if (handler == "clicked") clickThread = std::this_thread::get_id();
    if (handler == "rowClicked") rowsSeen.push_back(window.currentRow("list"));
    if (handler == "popup") {
      // The two lists change this one showing: entries in the first are hidden, here "Three", and
      // entries in the second are shown but disabled, here "One".
      window.popupMenu("menu", {10, 20}, MenuAnchor::TopLeft, {{"Three"}, {"One"}});
      // Logged after popupMenu() comes back, which lets a test tell whether the chosen entry's
      // handler ran before or after that.
      calls.push_back("popup returned");
    }
    if (handler == "close") return allowClose;
    if (onHandler) onHandler(handler);
    return true;
  }

  // The copy is made on the window thread, so it cannot overlap with a push_back in dispatch().
  // The caller then compares its own vector at leisure.
  std::vector<Text> callsSnapshot() {
    std::vector<Text> copy;
    window.sync([&] { copy = calls; });
    return copy;
  }

  WindowDefinition def;
  HeadlessWindow window;
  std::thread thread;
  std::vector<Text> calls;  // window thread only
  // Filled by dispatch() like calls, and so are the two vectors below; tests read and clear them
  // inside window.sync().
  std::vector<Text> editSeen;
  std::vector<int> widthsSeen;
  std::vector<int> rowsSeen;
  int sizeDepth = 0;
  // Deepest nesting of the "sized" handler so far. A value of 1 would mean that a size change made
  // inside the handler did not run it again.
  int maxDepth = 0;
  // False by default, so a request to close is refused unless a test says otherwise.
  bool allowClose = false;
  std::thread::id clickThread;
  // Optional extra step at the end of dispatch(), run on the window thread. Assign it before
  // start(), since it is read there without a lock.
  std::function<void(const Text&)> onHandler;
};

TEST_F(MiniWindow, LoadRaisesCreatedThenSizeChangedAndShowsTheWindowCentred) {
  start();
  const auto c = callsSnapshot();
  // At least two, because the handler's own widening adds a second "sized" after the first.
  ASSERT_GE(c.size(), 2u);
  EXPECT_EQ(c[0], "created");
  EXPECT_EQ(c[1], "sized");
  EXPECT_TRUE(window.isVisible("win"));
  // The corner comes from the defined size on a 1920 by 1080 screen: (810, 440). The width is 400
  // because the "sized" handler widened the window afterwards, and that does not move the corner.
  EXPECT_EQ(window.geometry("win"), (Rect{(1920 - 300) / 2, (1080 - 200) / 2, 400, 200}));
}

TEST_F(MiniWindow, SizeChangeInsideTheHandlerRunsItAgainNested) {
  start();
  EXPECT_EQ(maxDepth, 2);
  // Loading has already left two entries, which would hide what the next resize adds.
  window.sync([&] { widthsSeen.clear(); });
  window.resize(350, 250);
  std::vector<int> seen;
  window.sync([&] { seen = widthsSeen; });
  // The nested run sees the corrected width first, then the outer run goes on with it.
  EXPECT_EQ(seen, (std::vector<int>{400, 400}));
  window.resize(400, 250);  // no change of size, no event
  window.sync([&] { seen = widthsSeen; });
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(MiniWindow, EditBoxSetFromCodeRaisesItsEventOnceWithTheNewContent) {
  start();
  window.setCaption("edit", "abc");
  window.setCaption("edit", "abc");
  std::vector<Text> seen;
  window.sync([&] { seen = editSeen; });
  // Two calls give two events although the second sets the same text. Setting from code does not
  // compare with the old content; typing, tested next, does.
  EXPECT_EQ(seen, (std::vector<Text>{"abc", "abc"}));
}

TEST_F(MiniWindow, TypingRaisesAnEventOnlyForARealChangeAndDigitBoxesDropLetters) {
  start();
  struct Case {
    const char* typed;
    const char* content;
    int events;
  };
  // The events column is a running total over the cases, so their order matters. "a1b2" leaves
  // "12"; "xyz" leaves nothing, which is still a change from "12" and gives event 3; "abc" also
  // leaves nothing, equal to the content before, so the total stays 3.
  const Case cases[] = {{"12-3", "12-3", 1}, {"a1b2", "12", 2}, {"xyz", "", 3}, {"abc", "", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_TRUE(window.type("digits", c.typed));
    EXPECT_EQ(window.caption("digits"), c.content);
    const auto calls = callsSnapshot();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "digitsEdited"), c.events);
  }
}

TEST_F(MiniWindow, PageSetFromCodeRaisesNothingAndPickingATabDoes) {
  start();
  window.setCurrentPage("tabs", 1);
  EXPECT_EQ(window.currentPage("tabs"), 1);
  auto c = callsSnapshot();
  EXPECT_EQ(std::count(c.begin(), c.end(), "page"), 0);
  // The same change of page as above but made as a user, which is what raises the event.
  EXPECT_TRUE(window.pickTab("tabs", 0));
  c = callsSnapshot();
  EXPECT_EQ(std::count(c.begin(), c.end(), "page"), 1);
}

TEST_F(MiniWindow, UsersReachOnlyEnabledVisibleUnitsOnTheCurrentPage) {
  start();
  EXPECT_TRUE(window.click("button"));
  EXPECT_FALSE(window.click("off"));
  // "off" fails for being disabled and "other" for its page; the calls below swap the page and
  // then hide the whole window to try the remaining conditions one at a time.
  EXPECT_FALSE(window.click("other"));  // page 1 is not shown
  window.setCurrentPage("tabs", 1);
  EXPECT_TRUE(window.click("other"));
  EXPECT_FALSE(window.click("button"));
  window.setCurrentPage("tabs", 0);
  window.setVisible("win", false);
  EXPECT_FALSE(window.click("button"));
  const auto c = callsSnapshot();
  // The refused clicks must not have reached a handler either, so each button counts just its one
  // accepted click.
  EXPECT_EQ(std::count(c.begin(), c.end(), "clicked"), 1);
  EXPECT_EQ(std::count(c.begin(), c.end(), "otherClicked"), 1);
}

TEST_F(MiniWindow, OnlyClickableHeadersRaiseHeaderClicks) {
  start();
  EXPECT_TRUE(window.clickHeader("list", 1));
  EXPECT_FALSE(window.clickHeader("fixed", 1));
  // The list has columns 0 and 1, so 2 is past the last header.
  EXPECT_FALSE(window.clickHeader("list", 2));
  const auto c = callsSnapshot();
  EXPECT_EQ(std::count(c.begin(), c.end(), "header"), 1);
  EXPECT_EQ(std::count(c.begin(), c.end(), "fixedHeader"), 0);
}

TEST_F(MiniWindow, AWorkersUnitOperationsRunOnTheWindowThread) {
  start();
  std::thread::id windowThread;
  window.sync([&] { windowThread = std::this_thread::get_id(); });
  std::thread worker([&] {
    window.setCaption("edit", "from worker");
    EXPECT_EQ(window.caption("edit"), "from worker");
    const int row = window.appendRow("list");
    window.setCell("list", row, 1, "x");
    EXPECT_EQ(window.cell("list", row, 1), "x");
  });
  worker.join();
  std::vector<Text> seen;
  window.sync([&] { seen = editSeen; });
  // The event raised by the worker's setCaption() went through dispatch() with the content already
  // set.
  EXPECT_EQ(seen, (std::vector<Text>{"from worker"}));
  // A lower bound: the worker makes five unit operations, and calls from the test thread may count
  // as well.
  EXPECT_GE(window.marshalledCalls(), 4);
}

TEST_F(MiniWindow, AWorkersBoxBlocksThatWorkerOnlyAndTheWindowStaysUsable) {
  start();
  // The true holds the box open until release() is called. The answer given there wins over the
  // scripted one: No is scripted, Yes is released, and the worker gets Yes.
  window.scriptBoxAnswers({{Answer::No, true}});
  // Atomic because it is read while the worker may still write it; got is read after the join and
  // needs no such care.
  std::atomic<bool> answered{false};
  Answer got = Answer::Ok;
  std::thread worker([&] {
    got = window.show("question?", "title", Buttons::YesNo);
    answered = true;
  });
  ASSERT_TRUE(window.waitForBoxes(1));
  EXPECT_TRUE(window.click("button"));  // the window still answers
  EXPECT_FALSE(answered);
  window.release(Answer::Yes);
  worker.join();
  EXPECT_EQ(got, Answer::Yes);
  const auto boxes = window.boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "question?");
  EXPECT_EQ(boxes[0].title, "title");
  EXPECT_EQ(boxes[0].buttons, Buttons::YesNo);
  EXPECT_FALSE(boxes[0].fromWindowThread);
}

TEST_F(MiniWindow, AHandlersBoxBlocksThatHandlerWhileWorkersGoOn) {
  // Set before start(), because the window thread reads it from then on. The nested show() keeps
  // the "clicked" handler from returning until the box is released.
  onHandler = [this](const Text& handler) {
    if (handler == "clicked") {
      const auto answer = window.show("hold", kDefaultBoxTitle, Buttons::Ok);
      calls.push_back(answer == Answer::Ok ? "box closed" : "?");
    }
  };
  start();
  window.scriptBoxAnswers({{Answer::Ok, true}});
  // Posted and not called directly, so that the test thread does not wait for a handler that it
  // has to release itself.
  window.post([this] { window.click("button"); });
  ASSERT_TRUE(window.waitForBoxes(1));
  std::thread worker([&] { window.setCaption("edit", "while the box is open"); });
  worker.join();  // the box's own loop served the worker
  auto c = callsSnapshot();
  EXPECT_EQ(std::count(c.begin(), c.end(), "box closed"), 0);
  window.release(Answer::Ok);
  // release() just lets the handler go on. The log entry follows later on the window thread, so
  // the test has to wait for it.
  ASSERT_TRUE(window.waitUntil([&] {
    return std::count(calls.begin(), calls.end(), "box closed") == 1;
  }));
  EXPECT_TRUE(window.boxes()[0].fromWindowThread);
}

TEST_F(MiniWindow, MenusShowTheirItemsForOneShowingAndRunTheChoiceAfterwards) {
  start();
  window.appendRow("list");
  // Scripted beforehand, since the menu opens inside the handler that the right click runs.
  window.scriptMenuChoice(Text("Two"));
  EXPECT_TRUE(window.rightClick("list", 0));
  const auto menus = window.menus();
  ASSERT_EQ(menus.size(), 1u);
  // Neither "Three", hidden for this showing, nor the entry without text is listed.
  EXPECT_EQ(menus[0].visibleItems, (std::vector<Text>{"One", "Two"}));
  EXPECT_EQ(menus[0].enabledItems, (std::vector<Text>{"Two"}));
  EXPECT_EQ(menus[0].corner, (Point{10, 20}));
  const auto c = callsSnapshot();
  const auto popupReturned = std::find(c.begin(), c.end(), "popup returned");
  const auto two = std::find(c.begin(), c.end(), "two");
  // Checked first so that the comparison below has a real position. Had "popup returned" been
  // missing, its iterator would be end() and the comparison would fail.
  ASSERT_NE(two, c.end());
  EXPECT_LT(popupReturned, two);
  EXPECT_EQ(window.currentRow("list"), 0);

  window.scriptMenuChoice(Text("One"));  // disabled for this showing: nothing runs
  window.rightClick("list", -1);
  const auto after = callsSnapshot();
  EXPECT_EQ(std::count(after.begin(), after.end(), "two"), 1);
  // A right click with row -1 hits no row and clears the selection made by the first one.
  EXPECT_EQ(window.currentRow("list"), -1);
}

TEST_F(MiniWindow, RowClicksSelectFirstAndLabelsTakeButtonPresses) {
  start();
  window.appendRow("list");
  window.appendRow("list");
  EXPECT_TRUE(window.clickRow("list", 1));
  EXPECT_TRUE(window.clickRow("list", -1));
  std::vector<int> seen;
  window.sync([&] { seen = rowsSeen; });
  // The handler sees the row just clicked, so the selection is made before the event. Row -1
  // clears it and still raises the event.
  EXPECT_EQ(seen, (std::vector<int>{1, -1}));
  EXPECT_TRUE(window.leftButtonDown("label"));
  window.setEnabled("label", false);
  EXPECT_FALSE(window.leftButtonDown("label"));
  const auto c = callsSnapshot();
  EXPECT_EQ(std::count(c.begin(), c.end(), "pressed"), 1);
}

TEST_F(MiniWindow, ClipboardShellAndFileDialogAreRecordedAndScripted) {
  start();
  EXPECT_TRUE(window.setText("1.2.3.4|5.6.7.8"));
  window.exploreFolder("/etc/");
  window.openUrl("https://example.invalid/help/");
  EXPECT_EQ(window.clipboardHistory(), (std::vector<Text>{"1.2.3.4|5.6.7.8"}));
  EXPECT_EQ(window.exploredFolders(), (std::vector<Text>{"/etc/"}));
  EXPECT_EQ(window.openedUrls(), (std::vector<Text>{"https://example.invalid/help/"}));
  // One scripted answer serves one dialog, so the second call below finds none and comes back
  // empty. Both requests are recorded, the cancelled one too.
  window.scriptFileDialog(Text("/d/hosts"));
  EXPECT_EQ(window.showOpenFileDialog("dialog", "a|*.a", "/desk/"), Text("/d/hosts"));
  EXPECT_EQ(window.showOpenFileDialog("dialog", "", "/desk/"), std::nullopt);  // cancelled
  const auto requests = window.dialogs();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].filter, "a|*.a");
  EXPECT_EQ(requests[0].initialFolder, "/desk/");
}

TEST_F(MiniWindow, SortMovesWholeRowsWithTheirSelection) {
  start();
  const Text rows[][2] = {{"c", "3"}, {"a", "1"}, {"b", "2"}};
  for (std::uint32_t i = 0; i < 3; ++i) {
    const int r = window.appendRow("list");
    window.setCell("list", r, 0, rows[i][0]);
    window.setCell("list", r, 1, rows[i][1]);
    // The item value is the digit in the second column, '3' giving 3. The sort compares these
    // values and not the cell texts.
    window.setItemValue("list", r, static_cast<std::uint32_t>(rows[i][1][0] - '0'));
  }
  window.setCurrentRow("list", 0);
  window.sortRows("list", [](std::uint32_t a, std::uint32_t b, std::uint32_t) {
    // Signed subtraction gives a negative result when a comes first, as in 1 - 3 = -2. Values 3,
    // 1, 2 therefore end as 1, 2, 3.
    return static_cast<int>(a) - static_cast<int>(b);
  }, 0);
  EXPECT_EQ(window.cell("list", 0, 0), "a");
  EXPECT_EQ(window.cell("list", 1, 1), "2");
  EXPECT_EQ(window.cell("list", 2, 0), "c");
  // Row 0 held "c" when it was selected, and "c" is now row 2: the selection follows the row, not
  // the position.
  EXPECT_EQ(window.currentRow("list"), 2);
  // Cells outside the table read as empty text, for a row or a column too far.
  EXPECT_EQ(window.cell("list", 5, 0), "");
  EXPECT_EQ(window.cell("list", 0, 9), "");
}

TEST_F(MiniWindow, ARefusedCloseKeepsTheProgramAndEndingStopsTheLoop) {
  start();
  // The "close" handler returns allowClose, which is false here.
  EXPECT_FALSE(window.requestClose());
  EXPECT_FALSE(window.ended());
  int callbacks = 0;
  window.sync([&] { window.setExitCallback([&] { ++callbacks; }); });
  window.endProgram(3);
  ASSERT_TRUE(window.waitEnded());
  // Joined before callbacks is read, as the exit callback changes it without a lock. TearDown()
  // then finds nothing to join.
  thread.join();
  EXPECT_EQ(window.exitCode(), 3);
  EXPECT_EQ(callbacks, 1);
  // A worker that goes on after the end finds an empty window and does not hang.
  std::thread late([&] {
    window.setCaption("edit", "late");
    EXPECT_EQ(window.caption("edit"), "");
    EXPECT_EQ(window.rowCount("list"), 0);
  });
  late.join();
}

}  // namespace
}  // namespace korvane::platform::headless
