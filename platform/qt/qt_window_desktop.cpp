/*
 * Carries out the calls that concern the desktop: menus, the tray, dropped files, dialogs, the
 * clipboard, folders and web pages. Nearly all of them hand a lambda to thread_, which runs it on
 * the window's thread while the caller waits, so the lambdas can take the arguments by reference.
 * Events that follow from a call go back through raise.
 */
#include <QCursor>
#include <QFileDialog>

#include "platform/qt/box_dialogs.h"
#include "platform/qt/desktop_services.h"
#include "platform/qt/file_filter.h"
#include "platform/qt/main_frame.h"
#include "platform/qt/popup_menu.h"
#include "platform/qt/qt_window.h"
#include "platform/qt/tray_icon.h"
#include "platform/qt/unit.h"

namespace korvane::platform::qt {

void QtWindow::bringToFront() {
  thread_.callVoid([this] {
    // Until load has shown the window there is nothing to bring forward.
    if (!frame_ || !windowVisible_) return;
    frame_->raise();
    frame_->activateWindow();
  });
}

Point QtWindow::cursorPosition() {
  return thread_.call<Point>(
      [] {
        const QPoint at = QCursor::pos();
        return Point{at.x(), at.y()};
      },
      Point{});
}

void QtWindow::popupMenu(const Text& menu, Point corner, MenuAnchor anchor, const MenuShowing& showing) {
  thread_.callVoid([this, &menu, corner, anchor, &showing] {
    const auto definition = std::find_if(definition_.menus.begin(), definition_.menus.end(),
                                         [&](const MenuDefinition& m) { return m.name == menu; });
    if (definition == definition_.menus.end()) return reportUnknown(menu);
    const auto chosen = choosePopupItem(*definition, corner, anchor, showing, bridge_);
    if (!chosen) return;
    // The click is posted, so popupMenu can return before its handler runs. By then the caller's
    // text may be gone, hence the copy of the name.
    thread_.later([this, name = menu, index = *chosen] { raise(name, Event::Click, {}, index); });
  });
}

bool QtWindow::trayAvailable() {
  return thread_.call<bool>([this] { return hasTray_(); }, false);
}

void QtWindow::setTrayIcon(const Text& tip) {
  thread_.callVoid([this, &tip] {
    // The icon is made on the first call; later calls reuse it and pass the new tip.
    // removeTrayIcon hides it without destroying it.
    if (!tray_) {
      tray_ = std::make_unique<TrayIcon>(icon_, thread_.context(), [this](TrayEventKind kind) {
        raise(windowName_, Event::TrayIcon, {{}, static_cast<int>(kind), {}});
      });
    }
    tray_->show(bridge_.toQt(tip));
  });
}

void QtWindow::removeTrayIcon() {
  thread_.callVoid([this] {
    if (tray_) tray_->hide();
  });
}

void QtWindow::registerDropTarget(const Text& dropTarget) {
  thread_.callVoid([this, &dropTarget] {
    // An empty name is no fault: it turns dropping off. An unknown name is reported and leaves the
    // former target in force.
    if (!dropTarget.empty() && !unitOrFault(dropTarget)) return;
    dropTarget_ = dropTarget;
    if (frame_) frame_->acceptFiles(!dropTarget.empty());
  });
}

std::optional<Text> QtWindow::showOpenFileDialog(const Text& dialog, const Text& filter,
                                                 const Text& initialFolder) {
  return thread_.call<std::optional<Text>>(
      [this, &dialog, &filter, &initialFolder]() -> std::optional<Text> {
        if (!unitOrFault(dialog)) return std::nullopt;
        // The frame becomes the dialog's parent only once it has been shown.
        const QString chosen = QFileDialog::getOpenFileName(windowVisible_ ? frame_ : nullptr, QString(),
                                                            bridge_.toQt(initialFolder),
                                                            qtNameFilters(bridge_.toQt(filter)));
        // The dialog runs an event loop of its own, so the program may have ended while it was
        // open; the choice is then discarded.
        if (chosen.isEmpty() || ended()) return std::nullopt;
        return bridge_.fromQt(chosen);
      },
      std::nullopt);
}

// This call goes straight to boxes_ from whichever thread made it; boxes_ was given thread_ when
// it was built.
Answer QtWindow::show(const Text& text, const Text& title, Buttons buttons) {
  return boxes_->show(text, title, buttons);
}

bool QtWindow::setText(const Text& text) {
  return thread_.call<bool>([this, &text] { return putOnClipboard(bridge_.toQt(text)); }, false);
}

void QtWindow::exploreFolder(const Text& folder) {
  thread_.callVoid([this, &folder] { openFolder(bridge_.toQt(folder)); });
}

void QtWindow::openUrl(const Text& url) {
  thread_.callVoid([this, &url] { openWebPage(bridge_.toQt(url)); });
}

}  // namespace korvane::platform::qt
