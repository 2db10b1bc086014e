/*
 * Builds a temporary QMenu from a menu definition, runs it at a corner kept on the screen and
 * turns the chosen action back into its index in that definition.
 */
#include "platform/qt/popup_menu.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <algorithm>
#include <map>

namespace korvane::platform::qt {
namespace {

// The actions of the menu's shown items, with their indexes in the definition.
std::map<QAction*, int> fill(QMenu& popup, const MenuDefinition& menu, const MenuShowing& showing,
                             const TextBridge& bridge) {
  std::map<QAction*, int> items;
  for (int i = 0; i < static_cast<int>(menu.items.size()); ++i) {
    const auto& item = menu.items[i];
    if (item.separator) {
      popup.addSeparator();
      continue;
    }
    if (showing.hidden.count(item.caption)) continue;
    QAction* action = popup.addAction(bridge.toQt(item.caption));
    action->setEnabled(!showing.disabled.count(item.caption));
    // The index counts separators and hidden items too: with a hidden first item and a separator
    // second, the first action shown maps to 2.
    items[action] = i;
  }
  return items;
}

QPoint placeOnScreen(QSize size, Point corner, MenuAnchor anchor) {
  QPoint at(corner.x, corner.y);
  if (anchor == MenuAnchor::TopRight) at.rx() -= size.width();
  const QScreen* screen = QGuiApplication::screenAt(QPoint(corner.x, corner.y));
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return at;
  const QRect area = screen->availableGeometry();
  // QRect::right() is the last pixel inside, hence the + 1: on an area from 0 to 1919 a menu 200
  // wide starts at 1720 at most. The inner max keeps clamp's upper bound from falling below its
  // lower one when the menu is wider than the area.
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
  return at;
}

}  // namespace

std::optional<int> choosePopupItem(const MenuDefinition& menu, Point corner, MenuAnchor anchor,
                                   const MenuShowing& showing, const TextBridge& bridge) {
  QMenu popup;
  const auto items = fill(popup, menu, showing, bridge);
  QAction* chosen = popup.exec(placeOnScreen(popup.sizeHint(), corner, anchor));
  const auto it = items.find(chosen);
  // A dismissed menu gives a null action, which is not in the map.
  if (it == items.end()) return std::nullopt;
  return it->second;
}

}  // namespace korvane::platform::qt
