/*
 * Wraps Qt's tray icon and passes on the activations that trayEventKind can translate, dropping
 * the rest before the callback is reached.
 */
#include "platform/qt/tray_icon.h"

namespace korvane::platform::qt {

std::optional<TrayEventKind> trayEventKind(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger: return TrayEventKind::LeftClick;
    case QSystemTrayIcon::DoubleClick: return TrayEventKind::DoubleClick;
    case QSystemTrayIcon::Context: return TrayEventKind::MenuRequest;
    case QSystemTrayIcon::MiddleClick:
    case QSystemTrayIcon::Unknown: break;
  }
  return std::nullopt;
}

TrayIcon::TrayIcon(const QIcon& icon, QObject* context, std::function<void(TrayEventKind)> activated)
    : icon_(new QSystemTrayIcon(icon)) {
  // Tied to context, the connection ends when that object is destroyed, even if the icon lives on.
  QObject::connect(icon_, &QSystemTrayIcon::activated, context,
                   [activated = std::move(activated)](QSystemTrayIcon::ActivationReason reason) {
                     if (const auto kind = trayEventKind(reason)) activated(*kind);
                   });
}

// The icon is created without a parent, so nothing else in this class's code frees it.
TrayIcon::~TrayIcon() { delete icon_; }

bool TrayIcon::available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void TrayIcon::show(const QString& tip) {
  icon_->setToolTip(tip);
  icon_->show();
}

void TrayIcon::hide() { icon_->hide(); }

}  // namespace korvane::platform::qt
