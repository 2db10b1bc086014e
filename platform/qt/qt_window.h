#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/code_page.h"
#include "platform/desktop.h"
#include "platform/message_boxes.h"
#include "platform/qt/text_bridge.h"
#include "platform/qt/window_thread.h"
#include "platform/window_runtime.h"
#include "platform/wiring.h"

class QMessageBox;
class QSystemTrayIcon;
class QTableView;
class QWidget;

namespace korvane::platform::qt {

class BoxDialogs;
class EndRequests;
class FrameSizer;
class ListModel;
class MainFrame;
class TrayIcon;
struct Unit;
enum class RectPart;

// The window runtime on Qt Widgets. It lives on the thread that made the QApplication;
// another thread's call is handed to that thread and waits there for its result, and
// the window's thread never waits for another thread. Once loaded, SIGTERM, SIGINT,
// SIGHUP and the end of the desktop session raise the window's EndRequested; where its
// handlers leave the program running, it ends with code 0.
class QtWindow final : public WindowRuntime, public MessageBoxes, public Clipboard, public Shell {
 public:
  // A QApplication must exist; `icon` is the window's and the tray's icon (the
  // program's own when null). `faults` hears of every unit name that the definition
  // lacks; by default the fault goes to standard error. `hasTray` tells whether the
  // desktop has a notification area (Qt's own look at the desktop when empty).
  explicit QtWindow(CodePage& codePage, QIcon icon = {}, FaultReport faults = {},
                    std::function<bool()> hasTray = {});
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

  bool ended() const { return thread_.ended(); }
  std::optional<int> exitCode() const;

  // For tests on the window's thread: the widget of a unit (nullptr for units without
  // one), the main window, the tray icon, the list view of a list.
  QWidget* widget(const Text& unit) const;
  QWidget* mainWidget() const;
  QSystemTrayIcon* trayIcon() const;
  QTableView* listView(const Text& list) const;
  // Worker boxes open now.
  std::vector<QMessageBox*> workerBoxes() const;

 private:
  void setUpApplication();
  void makeFrame(const WindowDefinition& definition);
  void build(const UnitDefinition& definition);
  QWidget* parentFor(const UnitDefinition& definition) const;
  Unit* find(const Text& unit) const;
  // The unit, or nullptr after reporting the name as a wiring fault.
  Unit* unitOrFault(const Text& unit) const;
  void reportUnknown(const Text& name) const;
  ListModel* model(const Text& list) const;

  void raise(const Text& unit, Event event, EventArgs args = {}, int item = -1);
  bool raiseClose();
  void requestEnd();
  void edited(const Text& unit);
  void dropped(const QStringList& paths);
  void setPart(const Text& unit, RectPart part, int value);

  // First in, last out: its end releases every waiter, and its context outlives the
  // widgets' connections.
  WindowThread thread_;
  TextBridge bridge_;
  QIcon icon_;
  std::function<bool()> hasTray_;
  FaultReport faults_;
  std::unique_ptr<BoxDialogs> boxes_;

  // The window's thread only.
  WindowDefinition definition_;
  Dispatcher dispatcher_;
  std::function<void()> exitCallback_;
  std::map<Text, std::unique_ptr<Unit>> units_;
  Text windowName_;
  MainFrame* frame_ = nullptr;
  std::unique_ptr<FrameSizer> sizer_;
  std::unique_ptr<TrayIcon> tray_;
  std::unique_ptr<EndRequests> endRequests_;
  bool windowVisible_ = false;
  bool looping_ = false;
  bool endRequested_ = false;
  Text dropTarget_;
};

}  // namespace korvane::platform::qt
