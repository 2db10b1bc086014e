/*
 * Puts text on the clipboard and hands folders and web addresses to the desktop's opener, which
 * runs detached, so callers neither wait nor learn whether it succeeded.
 */
#include "platform/qt/desktop_services.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>

namespace korvane::platform::qt {
namespace {

void openWithDesktop(const QUrl& address) {
  QProcess::startDetached(QStringLiteral("xdg-open"), {address.toString(QUrl::FullyEncoded)});
}

}  // namespace

bool putOnClipboard(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setText(text);
  return true;
}

void openFolder(const QString& folder) {
  if (folder.isEmpty()) return;
  openWithDesktop(QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath()));
}

void openWebPage(const QString& url) {
  const QUrl address(url, QUrl::StrictMode);
  // The opener would run anything else that it knows how to open.
  if (!address.isValid() || (address.scheme() != u"http" && address.scheme() != u"https")) return;
  openWithDesktop(address);
}

}  // namespace korvane::platform::qt
