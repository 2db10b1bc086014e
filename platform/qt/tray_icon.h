#pragma once

#include <QIcon>
#include <QSystemTrayIcon>
#include <functional>
#include <optional>

#include "platform/window_definition.h"

namespace korvane::platform::qt {

// What an activation of the icon means to the system; nullopt for those it ignores.
std::optional<TrayEventKind> trayEventKind(QSystemTrayIcon::ActivationReason reason);

// The notification-area icon. On a desktop without a notification area it is kept all
// the same and shows nowhere; Qt docks it should one appear later.
class TrayIcon {
 public:
  TrayIcon(const QIcon& icon, QObject* context, std::function<void(TrayEventKind)> activated);
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;
  ~TrayIcon();

  static bool available();
  void show(const QString& tip);
  void hide();
  QSystemTrayIcon* widget() const { return icon_; }

 private:
  QSystemTrayIcon* icon_;
};

}  // namespace korvane::platform::qt
