/*
 * Passes the top window's close, resize, move, show and drop events to optional hooks. The base
 * class handles size, move and show events before the hooks run. Drags are judged by one shared
 * list of local files, which is empty while files are not accepted, so the three drag handlers
 * agree.
 */
#include "platform/qt/main_frame.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace korvane::platform::qt {

MainFrame::MainFrame(Hooks hooks) : QWidget(nullptr), hooks_(std::move(hooks)) {
  setAcceptDrops(true);
}

void MainFrame::closeEvent(QCloseEvent* event) {
  // The handlers decide; the window itself never closes on its own.
  event->ignore();
  if (hooks_.closeRequested) hooks_.closeRequested();
}

void MainFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (hooks_.resized) hooks_.resized();
}

void MainFrame::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // A move can be the first sign that a window manager has framed the window.
  if (hooks_.framed) hooks_.framed();
}

void MainFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (hooks_.framed) hooks_.framed();
}

QStringList MainFrame::localFiles(const QMimeData* data) const {
  QStringList paths;
  if (!acceptFiles_ || !data || !data->hasUrls()) return paths;
  // Web links are left out: a drag of one link and one local file gives one path.
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  return paths;
}

void MainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (localFiles(event->mimeData()).isEmpty()) return event->ignore();
  event->acceptProposedAction();
}

void MainFrame::dragMoveEvent(QDragMoveEvent* event) {
  if (localFiles(event->mimeData()).isEmpty()) return event->ignore();
  event->acceptProposedAction();
}

void MainFrame::dropEvent(QDropEvent* event) {
  // Checked again at the drop, as acceptance may have changed since the drag entered.
  const QStringList paths = localFiles(event->mimeData());
  if (paths.isEmpty()) return event->ignore();
  event->acceptProposedAction();
  if (hooks_.filesDropped) hooks_.filesDropped(paths);
}

}  // namespace korvane::platform::qt
