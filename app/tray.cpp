#include "app/shell.h"
#include "app/unit_names.h"

namespace korvane::app {

bool hideToTray(Program& program) {
  // Hidden without a notification area, the window could never come back nor reach 退出,
  // and the settings would be lost with the process: close means exit there.
  if (!program.ui.trayAvailable()) {
    exitAndSaveSettings(program);
    return false;
  }
  program.ui.setVisible(kMainWindow, false);
  program.ui.setTrayIcon(trayTip(program));
  return false;
}

void onTrayEvent(Program& program, int kind) {
  auto& ui = program.ui;
  using platform::TrayEventKind;
  if (kind == static_cast<int>(TrayEventKind::LeftClick) ||
      kind == static_cast<int>(TrayEventKind::DoubleClick)) {
    ui.setVisible(kMainWindow, true);
  } else if (kind == static_cast<int>(TrayEventKind::MenuRequest)) {
    ui.bringToFront();
    const auto cursor = ui.cursorPosition();
    ui.popupMenu(kTrayMenu, {cursor.x - 5, cursor.y - 5}, platform::MenuAnchor::TopRight, {});
  }
}

void showMainWindow(Program& program) {
  if (!program.ui.isVisible(kMainWindow)) program.ui.setVisible(kMainWindow, true);
}

void onTabChanged(Program& program) {
  const auto page = static_cast<Page>(program.ui.currentPage(kTabs));
  const bool sourcePage = page != Page::Other && page != Page::RouteTrace;
  program.ui.setVisible(kUpdateButton, sourcePage);
  program.ui.setVisible(kAboutButton, sourcePage);
}

}  // namespace korvane::app
