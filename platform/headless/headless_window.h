#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/desktop.h"
#include "platform/message_boxes.h"
#include "platform/window_runtime.h"
#include "platform/wiring.h"

namespace korvane::platform::headless {

struct ShownBox {
  Text text;
  Text title;
  Buttons buttons = Buttons::Ok;
  bool fromWindowThread = false;
};

struct ShownMenu {
  Text menu;
  Point corner;
  MenuAnchor anchor = MenuAnchor::TopLeft;
  std::vector<Text> visibleItems;  // in menu order, separators left out
  std::vector<Text> enabledItems;
};

// A scripted answer: a button, or a hold that keeps the box open until release().
struct BoxAnswer {
  Answer answer = Answer::Ok;
  bool hold = false;
};

// An in-memory window: units live in memory and everything runs on the window's thread,
// which is the thread that calls load() and runMessageLoop(). Tests drive it from their
// own thread as a user would; each driver call runs on the window's thread and returns
// when the handler it raised has returned.
class HeadlessWindow final : public WindowRuntime, public MessageBoxes, public Clipboard,
                             public Shell {
 public:
  static constexpr int kScreenWidth = 1920;
  static constexpr int kScreenHeight = 1080;

  // `onFault` hears of every unit name the definition lacks; by default the fault is
  // printed and the process aborts, so that no test passes over it.
  explicit HeadlessWindow(FaultReport onFault = {});
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;
  ~HeadlessWindow() override;

  // WindowRuntime
  void load(const WindowDefinition& definition, Dispatcher dispatcher) override;
  int runMessageLoop() override;
  void setExitCallback(std::function<void()> callback) override;
  void endProgram(int exitCode) override;
  void runOnWindowThread(const std::function<void()>& work) override;
  void postToWindowThread(std::function<void()> work) override;
  Text caption(const Text& unit) override;
  void setCaption(const Text& unit, const Text& text) override;
  bool isEnabled(const Text& unit) override;
  void setEnabled(const Text& unit, bool enabled) override;
  bool isVisible(const Text& unit) override;
  void setVisible(const Text& unit, bool visible) override;
  Rect geometry(const Text& unit) override;
  void setLeft(const Text& unit, int left) override;
  void setTop(const Text& unit, int top) override;
  void setWidth(const Text& unit, int width) override;
  void setHeight(const Text& unit, int height) override;
  int currentPage(const Text& tabs) override;
  void setCurrentPage(const Text& tabs, int page) override;
  int rowCount(const Text& list) override;
  int appendRow(const Text& list) override;
  void insertRow(const Text& list, int index) override;
  void deleteAllRows(const Text& list) override;
  Text cell(const Text& list, int row, int column) override;
  void setCell(const Text& list, int row, int column, const Text& text) override;
  int columnWidth(const Text& list, int column) override;
  void setColumnWidth(const Text& list, int column, int width) override;
  int currentRow(const Text& list) override;
  void setCurrentRow(const Text& list, int row) override;
  std::uint32_t itemValue(const Text& list, int row) override;
  void setItemValue(const Text& list, int row, std::uint32_t value) override;
  void sortRows(const Text& list, const RowCompare& compare, std::uint32_t param) override;
  void bringToFront() override;
  Point cursorPosition() override;
  void popupMenu(const Text& menu, Point corner, MenuAnchor anchor,
                 const MenuShowing& showing) override;
  bool trayAvailable() override;
  void setTrayIcon(const Text& tip) override;
  void removeTrayIcon() override;
  void registerDropTarget(const Text& dropTarget) override;
  std::optional<Text> showOpenFileDialog(const Text& dialog, const Text& filter,
                                         const Text& initialFolder) override;

  // MessageBoxes
  Answer show(const Text& text, const Text& title, Buttons buttons) override;
  // Clipboard
  bool setText(const Text& text) override;
  // Shell: recorded, nothing is opened.
  void exploreFolder(const Text& folder) override;
  void openUrl(const Text& url) override;

  // ---- the test's side ----
  // Each returns whether the user could do it (an enabled, visible unit on the current
  // page of a visible window) and, if so, raises the event as the platform would.
  bool click(const Text& unit);
  bool type(const Text& editBox, const Text& text);  // replaces the content
  bool pickTab(const Text& tabs, int page);
  bool dropFiles(const std::vector<Text>& paths);
  bool rightClick(const Text& list, int row);  // row -1: the list's empty area
  bool clickRow(const Text& list, int row);
  bool clickHeader(const Text& list, int column);
  bool leftButtonDown(const Text& unit);
  bool trayEvent(int kind);
  // Whether the desktop has a notification area; it has one unless set.
  void setTrayAvailable(bool available);
  // A signal to end, or the end of the desktop session: raises EndRequested, and ends
  // the program itself when nothing is bound to it.
  void requestEnd();
  bool requestClose();  // true when the window closed
  void resize(int outerWidth, int outerHeight);
  void setCursor(Point position);

  void scriptBoxAnswers(std::vector<BoxAnswer> answers);
  void release(Answer answer);  // answers the oldest box that is held open
  std::vector<ShownBox> boxes() const;
  bool waitForBoxes(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // The menu item chosen at the next showing; nullopt dismisses the menu.
  void scriptMenuChoice(std::optional<Text> item);
  std::vector<ShownMenu> menus() const;
  void scriptFileDialog(std::optional<Text> chosen);
  struct DialogRequest {
    Text dialog;
    Text filter;
    Text initialFolder;
  };
  std::vector<DialogRequest> dialogs() const;
  std::vector<Text> clipboardHistory() const;
  std::vector<Text> exploredFolders() const;
  std::vector<Text> openedUrls() const;

  bool trayInstalled();
  Text trayTip();
  bool dropTargetRegistered();

  bool loaded() const;
  bool waitLoaded(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  bool ended() const;
  bool waitEnded(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  std::optional<int> exitCode() const;
  // Polls `predicate` on the window's thread until it holds.
  bool waitUntil(const std::function<bool()>& predicate,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Runs `work` on the window's thread and waits for it.
  void sync(const std::function<void()>& work);
  // Queues `work` for the window's thread without waiting.
  void post(std::function<void()> work);
  // How many unit operations ran for another thread.
  long marshalledCalls() const;

 private:
  struct Row {
    std::vector<Text> cells;
    std::uint32_t itemValue = 0;
    bool selected = false;
  };
  struct Unit {
    UnitDefinition definition;
    Text caption;
    bool enabled = true;
    bool visible = true;
    Rect geometry;
    int page = 0;
    std::vector<Row> rows;
    std::vector<int> columnWidths;
  };
  struct Task {
    std::function<void()> run;
    std::function<void()> cancel;
  };

  bool onWindowThread() const;
  template <typename R>
  R call(std::function<R()> work, R fallback);
  void callVoid(std::function<void()> work);
  void enqueue(Task task);
  // Runs queued tasks until `done` holds; the window's loop and every nested wait.
  void pumpUntil(const std::function<bool()>& done);
  void cancelPending();

  // The unit of that name; nullptr, with a wiring fault reported, when there is none.
  Unit* find(const Text& unit);
  // Raises the event for every binding of it; false when there was none.
  bool raiseBound(const Text& unit, Event event, const EventArgs& args, int item);
  bool reachable(const Unit& unit);
  // A user's action, run on the window's thread with what it queued; true when the user
  // could do it.
  bool asUser(const std::function<bool()>& action);
  bool selectRowAndRaise(const Text& list, int row, Event event);
  void raise(const Text& unit, Event event, const EventArgs& args = {}, int item = -1);
  bool raiseClose();
  void windowSizeChanged(int oldWidth, int oldHeight);
  std::vector<Text> rowTexts(const Unit& list) const;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::deque<Task> queue_;
  std::thread::id windowThread_;
  bool loaded_ = false;
  bool ended_ = false;
  std::optional<int> exitCode_;
  long marshalled_ = 0;

  // Window-thread state.
  WindowDefinition definition_;
  Dispatcher dispatcher_;
  FaultReport onFault_;
  std::function<void()> exitCallback_;
  std::map<Text, Unit> units_;
  Text windowName_;
  bool trayAvailable_ = true;
  bool trayInstalled_ = false;
  Text trayTip_;
  Text dropTarget_;
  Point cursor_{500, 400};

  // Shared with the test thread and workers, under mutex_.
  std::deque<BoxAnswer> boxAnswers_;
  std::vector<ShownBox> boxes_;
  std::deque<std::optional<Answer>*> held_;
  std::deque<std::optional<Text>> menuChoices_;
  std::vector<ShownMenu> menus_;
  std::deque<std::optional<Text>> dialogAnswers_;
  std::vector<DialogRequest> dialogs_;
  std::vector<Text> clipboard_;
  std::vector<Text> explored_;
  std::vector<Text> urls_;
};

}  // namespace korvane::platform::headless
