#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "platform/code_page.h"
#include "platform/desktop.h"
#include "platform/message_boxes.h"
#include "platform/qt/text_bridge.h"
#include "platform/window_runtime.h"

class QMessageBox;
class QObject;
class QSystemTrayIcon;
class QTableView;
class QWidget;

namespace korvane::platform::qt {

class ListModel;
class MainFrame;
class TabControl;

// The window runtime on Qt Widgets. It lives on the thread that made the QApplication;
// another thread's call is handed to that thread and waits there for its result, and
// the window's thread never waits for another thread.
class QtWindow final : public WindowRuntime, public MessageBoxes, public Clipboard, public Shell {
 public:
  // A QApplication must exist; `icon` is the window's and the tray's icon (the
  // program's own when null).
  explicit QtWindow(CodePage& codePage, QIcon icon = {});
  QtWindow(const QtWindow&) = delete;
  QtWindow& operator=(const QtWindow&) = delete;
  ~QtWindow() override;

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
  // Shell: through xdg-open, with the folder or address as its one argument.
  void exploreFolder(const Text& folder) override;
  void openUrl(const Text& url) override;

  bool ended() const { return ended_; }
  std::optional<int> exitCode() const;

  // For tests on the window's thread: the widget of a unit (nullptr for units without
  // one), the main window, the tray icon, the list view of a list.
  QWidget* widget(const Text& unit) const;
  QWidget* mainWidget() const;
  QSystemTrayIcon* trayIcon() const { return tray_; }
  QTableView* listView(const Text& list) const;
  // Worker boxes open now.
  std::vector<QMessageBox*> workerBoxes() const;

 private:
  struct Unit;
  struct Pending;
  struct WorkerBox;

  bool onWindowThread() const;
  template <typename R>
  R call(std::function<R()> work, R fallback);
  void callVoid(std::function<void()> work);
  void runPending(const std::shared_ptr<Pending>& pending);
  void later(std::function<void()> work);
  void cancelWaiting();

  void build(const UnitDefinition& definition);
  QWidget* parentFor(const UnitDefinition& definition) const;
  Unit* find(const Text& unit);
  const Unit* find(const Text& unit) const;
  ListModel* model(const Text& list);
  void raise(const Text& unit, Event event, EventArgs args = {}, int item = -1);
  bool raiseClose();
  void editedByUser(Unit& unit);
  Text editText(const Unit& unit) const;

  QSize frameExtra() const;
  void applyWindowSize();
  void windowResized();
  void windowFramed();
  void setWindowSize(std::optional<int> width, std::optional<int> height);
  void dropped(const QStringList& paths);
  Answer showOnWindowThread(const Text& text, const Text& title, Buttons buttons);
  void openWorkerBox(const Text& text, const Text& title, Buttons buttons,
                     std::shared_ptr<WorkerBox> box);

  TextBridge bridge_;
  QIcon icon_;
  std::thread::id windowThread_;
  QObject* invoker_ = nullptr;

  mutable std::mutex mutex_;
  std::atomic<bool> ended_{false};
  std::optional<int> exitCode_;
  std::set<std::shared_ptr<Pending>> pending_;
  std::set<std::shared_ptr<WorkerBox>> workerBoxes_;

  // The window's thread only.
  WindowDefinition definition_;
  Dispatcher dispatcher_;
  std::function<void()> exitCallback_;
  std::map<Text, std::unique_ptr<Unit>> units_;
  Text windowName_;
  MainFrame* frame_ = nullptr;
  bool windowVisible_ = false;
  Rect outer_;  // the window's outer geometry as the program last set or saw it
  QSize extra_;  // frame size beyond the client area
  bool sizing_ = false;
  bool looping_ = false;
  QSystemTrayIcon* tray_ = nullptr;
  Text dropTarget_;
};

}  // namespace korvane::platform::qt
