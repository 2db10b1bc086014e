/*
 * Fixes which window events a backend must raise, how often and in what order, by running the same
 * tests on the types listed in Backends. The tests load the contract window, change it from code
 * or as a user would, and compare the log's complete list of steps, so a missing, extra or
 * misplaced event fails. Hooks add what the window reports during the event. Tests with case
 * tables clear the log before each case, which keeps the events of loading and of earlier cases
 * out of the comparison.
 */
#include <string>

#include "tests/contract/window_contract.h"

namespace korvane::testing {
namespace {

using namespace contract;
using Steps = std::vector<Text>;

// The base depends on the template parameter, so its members are reached through this-> in the
// tests.
template <typename Backend>
class EventsContract : public WindowContract<Backend> {};
TYPED_TEST_SUITE(EventsContract, Backends, BackendNames);

TYPED_TEST(EventsContract, LoadingRaisesCreatedThenSizeChangedAndShowsTheWindow) {
  this->backend.load(contractWindow(), this->log.dispatcher());
  // Waits for the second event, since a backend may deliver it after load() has returned; the full
  // comparison then also proves that "created" came first.
  ASSERT_TRUE(this->backend.waitUntil([&] { return this->log.count("sized") > 0; }));
  EXPECT_EQ(this->log.steps(), (Steps{"created", "sized"}));
  EXPECT_TRUE(this->ui().isVisible(kWindow));
  const auto outer = this->ui().geometry(kWindow);
  EXPECT_EQ(outer.width, kOuterWidth);
  EXPECT_EQ(outer.height, kOuterHeight);
}

TYPED_TEST(EventsContract, AnEditBoxSetFromCodeRaisesItsEventOnceAfterTheChange) {
  auto& ui = this->ui();
  // Reading the caption inside the handler shows that the new content is in place before the event
  // is raised.
  this->log.on("edited", [&](const platform::EventArgs&) { this->log.note("saw " + ui.caption(kEdit)); });
  this->log.on("linesEdited",
               [&](const platform::EventArgs&) { this->log.note("saw " + ui.caption(kLines)); });
  this->load();
  struct Case {
    Text box;
    Text text;
    Steps steps;
  } cases[] = {
      {kEdit, "8.8.8.8", {"edited", "saw 8.8.8.8"}},
      {kEdit, "8.8.8.8", {"edited", "saw 8.8.8.8"}},  // the same content again still counts
      {kEdit, "", {"edited", "saw "}},
      {kEdit, "例子.cn", {"edited", "saw 例子.cn"}},
      {kLines, "1.1.1.1\r\n2.2.2.2\r\n", {"linesEdited", "saw 1.1.1.1\r\n2.2.2.2\r\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box + " <- " + c.text);
    this->log.clear();
    ui.setCaption(c.box, c.text);
    // There is no wait between the call and this check, so the event must have been handled before
    // setCaption() returns.
    EXPECT_EQ(this->log.steps(), c.steps);
    EXPECT_EQ(ui.caption(c.box), c.text);
  }
}

TYPED_TEST(EventsContract, AUsersEditRaisesTheEventToo) {
  auto& ui = this->ui();
  this->log.on("edited", [&](const platform::EventArgs&) { this->log.note("saw " + ui.caption(kEdit)); });
  this->load();
  for (const Text typed : {"7", "8"}) {
    SCOPED_TRACE(typed);
    this->log.clear();
    // Typing replaces the content instead of adding to it: after "7" and then "8" the box holds
    // "8", not "78".
    this->backend.userTypes(kEdit, typed);
    EXPECT_EQ(this->log.steps(), (Steps{"edited", "saw " + typed}));
    EXPECT_EQ(ui.caption(kEdit), typed);
  }
}

TYPED_TEST(EventsContract, ThePageSetFromCodeRaisesNothingAndAUsersPickDoes) {
  auto& ui = this->ui();
  // Notes the page seen during the event, which must already be the new one.
  this->log.on("page", [&](const platform::EventArgs&) {
    this->log.note("on page " + std::to_string(ui.currentPage(kTabs)));
  });
  this->load();
  EXPECT_EQ(ui.currentPage(kTabs), 0);
  struct Case {
    bool byUser;
    int page;
    Steps steps;
  } cases[] = {{false, 1, {}}, {true, 0, {"page", "on page 0"}}, {true, 1, {"page", "on page 1"}},
               {false, 0, {}}};
  // The page goes from 0 to 1, 0, 1 and back to 0, so every row is a real change. The rows set
  // from code are therefore silent because of who made the change, not because nothing changed.
  for (const auto& c : cases) {
    SCOPED_TRACE((c.byUser ? "user picks " : "code sets ") + std::to_string(c.page));
    this->log.clear();
    if (c.byUser)
      this->backend.userPicksTab(kTabs, c.page);
    else
      ui.setCurrentPage(kTabs, c.page);
    EXPECT_EQ(ui.currentPage(kTabs), c.page);
    EXPECT_EQ(this->log.steps(), c.steps);
  }
}

TYPED_TEST(EventsContract, EveryChangeOfTheWindowsSizeRaisesSizeChanged) {
  auto& ui = this->ui();
  // Notes the outer size as the handler sees it, for example "500x300", so an event raised before
  // the new size is in place would fail.
  this->log.on("sized", [&](const platform::EventArgs&) {
    const auto outer = ui.geometry(kWindow);
    this->log.note(std::to_string(outer.width) + "x" + std::to_string(outer.height));
  });
  this->load();
  enum How { Width, Height, Left, User };
  struct Case {
    How how;
    int width, height;  // Left: the new left in `width`
    Steps steps;
  } cases[] = {{Width, 500, 0, {"sized", "500x300"}},
               {Height, 0, 350, {"sized", "500x350"}},
               {Width, 500, 0, {}},  // no change, no event
               {Left, 10, 0, {}},    // a move is not a size change
               {User, 460, 320, {"sized", "460x320"}},
               {User, 460, 320, {}}};
  // The rows build on one another from 420x300: width 500 gives 500x300, then height 350 gives
  // 500x350. Their order matters, as the rows without an event repeat a size that is already set.
  for (const auto& c : cases) {
    // The kind is printed as its enum number, so "2: 10,0" is the move to left 10.
    SCOPED_TRACE(std::to_string(c.how) + ": " + std::to_string(c.width) + "," + std::to_string(c.height));
    this->log.clear();
    switch (c.how) {
      case Width: ui.setWidth(kWindow, c.width); break;
      case Height: ui.setHeight(kWindow, c.height); break;
      case Left: ui.setLeft(kWindow, c.width); break;
      case User: this->backend.userResizes(c.width, c.height); break;
    }
    EXPECT_EQ(this->log.steps(), c.steps);
  }
}

TYPED_TEST(EventsContract, AHandlersOwnSizeChangeRunsItAgainNested) {
  auto& ui = this->ui();
  int depth = 0;  // the window's thread only
  this->log.on("sized", [&](const platform::EventArgs&) {
    const Text at = " at depth " + std::to_string(++depth);
    this->log.note("enter " + std::to_string(ui.geometry(kWindow).width) + at);
    // The width limit ends the recursion: the nested run finds 400 and changes nothing. Loading at
    // the outer width of 420 does not trigger it either.
    if (ui.geometry(kWindow).width < 400) ui.setWidth(kWindow, 400);
    this->log.note("leave " + std::to_string(ui.geometry(kWindow).width) + at);
    --depth;
  });
  this->load();
  struct Case {
    bool byUser;
    int width;
  } cases[] = {{true, 350}, {false, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE((c.byUser ? "user: " : "code: ") + std::to_string(c.width));
    this->log.clear();
    // The user's resize sets both sides, so the height is passed unchanged and the width alone
    // differs.
    if (c.byUser)
      this->backend.userResizes(c.width, kOuterHeight);
    else
      ui.setWidth(kWindow, c.width);
    const Text first = std::to_string(c.width);
    // For 350, the outer run enters at 350 and sets 400; the second "sized" runs to its end inside
    // that call, and then the outer run leaves, also seeing 400. A backend that queued the second
    // event would put "leave 400 at depth 1" before it.
    EXPECT_EQ(this->log.steps(), (Steps{"sized", "enter " + first + " at depth 1", "sized",
                                        "enter 400 at depth 2", "leave 400 at depth 2",
                                        "leave 400 at depth 1"}));
    EXPECT_EQ(ui.geometry(kWindow).width, 400);
  }
}

}  // namespace
}  // namespace korvane::testing
