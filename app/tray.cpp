#include "app/shell.h"
#include "app/unit_names.h"

namespace korvane::app {

bool hideToTray(Program& program) {
  program.ui.setVisible(kMainWindow, false);
  program.ui.setTrayIcon(trayTip(program));
  return false;
}

void onTrayEvent(Program& program, int kind) {
  auto& ui = program.ui;
  if (kind == 1 || kind == 2) {
    ui.setVisible(kMainWindow, true);
  } else if (kind == 3) {
    ui.bringToFront();
    const auto cursor = ui.cursorPosition();
    ui.popupMenu(kTrayMenu, {cursor.x - 5, cursor.y - 5}, platform::MenuAnchor::TopRight, {});
  }
}

void showMainWindow(Program& program) {
  if (!program.ui.isVisible(kMainWindow)) program.ui.setVisible(kMainWindow, true);
}

void onTabChanged(Program& program) {
  const int page = program.ui.currentPage(kTabs);
  const bool sourcePage = page != 4 && page != 5;
  program.ui.setVisible(kUpdateButton, sourcePage);
  program.ui.setVisible(kAboutButton, sourcePage);
}

}  // namespace korvane::app
