/*
 * Reads and sets a unit's caption, enabled and visible flags, geometry and current page. The work
 * runs in lambdas handed to thread_, so units and widgets are touched on the window's thread,
 * while a caller on another thread blocks until the lambda is done. That wait is what lets the
 * lambdas capture their arguments by reference. Where unitOrFault gives null, a getter returns a
 * default value and a setter changes nothing. The window itself, windowName_, keeps its visibility
 * in windowVisible_ and its geometry in sizer_, so the methods for those two branch on the name.
 */
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/edit_box.h"
#include "platform/qt/frame_sizer.h"
#include "platform/qt/main_frame.h"
#include "platform/qt/qt_window.h"
#include "platform/qt/tab_control.h"
#include "platform/qt/unit.h"
#include "platform/qt/unit_widgets.h"

namespace korvane::platform::qt {

Text QtWindow::caption(const Text& unit) {
  return thread_.call<Text>(
      [this, &unit]() -> Text {
        const Unit* u = unitOrFault(unit);
        if (!u) return {};
        // An edit box's text changes as the user types, so it is asked for through editText; the
        // other kinds answer from the stored caption.
        return u->definition.kind == UnitKind::EditBox ? editText(*u, bridge_) : u->caption;
      },
      Text());
}

void QtWindow::setCaption(const Text& unit, const Text& text) {
  thread_.callVoid([this, &unit, &text] {
    Unit* u = unitOrFault(unit);
    if (!u) return;
    const QString shown = bridge_.toQt(text);
    switch (u->definition.kind) {
      case UnitKind::Window: frame_->setWindowTitle(shown); break;
      case UnitKind::Label:
      case UnitKind::TransparentLabel: setLabelText(*u, shown); break;
      case UnitKind::Button: static_cast<QPushButton*>(u->widget)->setText(shown); break;
      case UnitKind::GroupBox: static_cast<QGroupBox*>(u->widget)->setTitle(shown); break;
      // Returns before the assignment at the end, because an edit box does not keep its text in
      // caption. ContentChanged is raised although the program made the change.
      case UnitKind::EditBox:
        setEditText(*u, text, bridge_);
        raise(unit, Event::ContentChanged);
        return;
      default: break;
    }
    u->caption = text;
  });
}

bool QtWindow::isEnabled(const Text& unit) {
  return thread_.call<bool>(
      [this, &unit] {
        const Unit* u = unitOrFault(unit);
        return u && u->enabled;
      },
      false);
}

void QtWindow::setEnabled(const Text& unit, bool enabled) {
  thread_.callVoid([this, &unit, enabled] {
    Unit* u = unitOrFault(unit);
    if (!u) return;
    u->enabled = enabled;
    if (u->widget) u->widget->setEnabled(enabled);
  });
}

bool QtWindow::isVisible(const Text& unit) {
  return thread_.call<bool>(
      [this, &unit] {
        const Unit* u = unitOrFault(unit);
        // setVisible leaves u->visible untouched for the window, so that field would be stale
        // here.
        if (u && unit == windowName_) return windowVisible_;
        return u && u->visible;
      },
      false);
}

void QtWindow::setVisible(const Text& unit, bool visible) {
  thread_.callVoid([this, &unit, visible] {
    Unit* u = unitOrFault(unit);
    if (!u) return;
    if (unit == windowName_) {
      windowVisible_ = visible;
      frame_->setVisible(visible);
      return;
    }
    u->visible = visible;
    if (u->widget) u->widget->setVisible(visible);
  });
}

Rect QtWindow::geometry(const Text& unit) {
  return thread_.call<Rect>(
      [this, &unit]() -> Rect {
        const Unit* u = unitOrFault(unit);
        if (!u) return {};
        return unit == windowName_ ? sizer_->outer() : u->geometry;
      },
      Rect{});
}

void QtWindow::setLeft(const Text& unit, int left) { setPart(unit, RectPart::Left, left); }
void QtWindow::setTop(const Text& unit, int top) { setPart(unit, RectPart::Top, top); }
void QtWindow::setWidth(const Text& unit, int width) { setPart(unit, RectPart::Width, width); }
void QtWindow::setHeight(const Text& unit, int height) { setPart(unit, RectPart::Height, height); }

void QtWindow::setPart(const Text& unit, RectPart part, int value) {
  thread_.callVoid([this, &unit, part, value] {
    Unit* u = unitOrFault(unit);
    if (!u) return;
    if (unit == windowName_) {
      // The window's size change raises SizeChanged at once, inside this call.
      sizer_->set(part, value);
      return;
    }
    // Stored as given, since only placeWidget clamps: after setWidth with -5, geometry reports -5
    // while the widget is 0 wide.
    partOf(u->geometry, part) = value;
    if (u->widget) placeWidget(*u->widget, u->geometry);
  });
}

int QtWindow::currentPage(const Text& tabs) {
  return thread_.call<int>(
      [this, &tabs] {
        const Unit* u = unitOrFault(tabs);
        // A unit that is not a tab control answers 0, the same as one showing its first page.
        return u && u->tabs ? u->tabs->currentIndex() : 0;
      },
      0);
}

void QtWindow::setCurrentPage(const Text& tabs, int page) {
  thread_.callVoid([this, &tabs, page] {
    Unit* u = unitOrFault(tabs);
    // With three pages, 0 to 2 are accepted and other values are ignored. The quiet setter keeps
    // PageChanged from being raised.
    if (u && u->tabs && page >= 0 && page < u->tabs->count()) u->tabs->setPageQuietly(page);
  });
}

}  // namespace korvane::platform::qt
