/*
 * Turns a unit's definition into a Unit with a live Qt widget. makeUnit lets widgetsFor pick the
 * builder for the kind, then fills in the fields common to all kinds and applies font, place and
 * state in that order. The builders wire the widget's signals to the hooks, copying the callbacks
 * because the hooks arrive by reference. Transparent labels get a FittingLabel, which refits its
 * font whenever its caption, width or unit font changes.
 */
#include "platform/qt/unit_widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>

#include "platform/qt/edit_box.h"
#include "platform/qt/event_hook.h"
#include "platform/qt/tab_control.h"

namespace korvane::platform::qt {
namespace {

// The design's fallback for a face this machine lacks: a CJK face that is always there.
const QString kCjkFallback = QStringLiteral("WenQuanYi Micro Hei");

Unit tabsUnit(const UnitDefinition& definition, QWidget* parent, const TextBridge& bridge,
              const UnitHooks& hooks) {
  QStringList pages;
  for (const auto& page : definition.pages) pages << bridge.toQt(page);
  Unit unit;
  unit.tabs = new TabControl(pages, parent);
  // Runs for the user's page changes only, as setPageQuietly suppresses the handler.
  unit.tabs->onUserPick([raise = hooks.raise] { raise(Event::PageChanged, {}); });
  unit.widget = unit.tabs;
  return unit;
}

// A transparent label shows a short caption in a place of fixed size, such as a list's
// row count beside its buttons. A caption wider than the place is drawn in a font just
// small enough for all of it to show, never cut; one that fits keeps the unit's own font.
class FittingLabel final : public QLabel {
 public:
  using QLabel::QLabel;

  void setUnitFont(const QFont& font) {
    unitFont_ = font;
    fit();
  }

  void fit() {
    // Starts from the unit's own font each time, not the current one, so the text grows back when
    // a shorter caption or a wider place allows it.
    QFont font = unitFont_;
    const int room = contentsRect().width();
    while (QFontMetrics(font).horizontalAdvance(text()) > room && shrink(font)) {
    }
    // Setting an equal font again is skipped, which spares a needless font change and repaint.
    if (font != this->font()) setFont(font);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) fit();
  }

 private:
  static bool shrink(QFont& font) {
    constexpr int kSmallestPixels = 6;
    constexpr double kSmallestPoints = 4.5;
    // A QFont sized in points reports a pixel size of -1, so this tells which unit to step in.
    // From 12 pixels the sizes go 11, 10 and on to 6, where false ends the loop in fit.
    if (font.pixelSize() > 0) {
      if (font.pixelSize() <= kSmallestPixels) return false;
      font.setPixelSize(font.pixelSize() - 1);
    } else {
      if (font.pointSizeF() <= kSmallestPoints) return false;
      font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    return true;
  }

  QFont unitFont_;
};

Unit labelUnit(const UnitDefinition& definition, QWidget* parent, const TextBridge& bridge,
               const UnitHooks& hooks) {
  QLabel* label = definition.kind == UnitKind::TransparentLabel
                      ? new FittingLabel(bridge.toQt(definition.caption), parent)
                      : new QLabel(bridge.toQt(definition.caption), parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  new EventHook(label, [raise = hooks.raise](QEvent* event) {
    // Raised on the press, not on the release, and for the left button alone.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
      raise(Event::LeftButtonDown, {});
    return false;
  });
  if (hooks.link) label->setCursor(Qt::PointingHandCursor);
  Unit unit;
  unit.widget = label;
  return unit;
}

Unit buttonUnit(const UnitDefinition& definition, QWidget* parent, const TextBridge& bridge,
                const UnitHooks& hooks) {
  auto* button = new QPushButton(bridge.toQt(definition.caption), parent);
  // In a dialog, an auto-default button could be triggered by the Enter key.
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, hooks.context,
                   [raise = hooks.raise] { raise(Event::Click, {}); });
  Unit unit;
  unit.widget = button;
  return unit;
}

Unit editBoxUnit(const UnitDefinition& definition, QWidget* parent, const TextBridge& bridge,
                 const UnitHooks& hooks) {
  Unit unit;
  unit.widget = makeEditBox(definition, parent, hooks.context, hooks.edited);
  // The unit's definition is still empty at this point; makeUnit copies it in after the builder
  // returns.
  setEditText(unit, definition.caption, bridge);
  return unit;
}

Unit groupBoxUnit(const UnitDefinition& definition, QWidget* parent, const TextBridge& bridge) {
  Unit unit;
  unit.widget = new QGroupBox(bridge.toQt(definition.caption), parent);
  return unit;
}

Unit widgetsFor(const UnitDefinition& definition, QWidget* parent, const TextBridge& bridge,
                const UnitHooks& hooks) {
  switch (definition.kind) {
    case UnitKind::TabControl: return tabsUnit(definition, parent, bridge, hooks);
    case UnitKind::Label:
    case UnitKind::TransparentLabel: return labelUnit(definition, parent, bridge, hooks);
    case UnitKind::Button: return buttonUnit(definition, parent, bridge, hooks);
    case UnitKind::EditBox: return editBoxUnit(definition, parent, bridge, hooks);
    case UnitKind::GroupBox: return groupBoxUnit(definition, parent, bridge);
    case UnitKind::ListView: return listViewUnit(definition, parent, bridge, hooks);
    // These kinds get no widget here, and makeUnit then skips font, placing and state for them.
    case UnitKind::Window:
    case UnitKind::DropTarget:
    case UnitKind::FileDialog: break;
  }
  return {};
}

void applyFont(QWidget& widget, const UnitDefinition& definition, const TextBridge& bridge) {
  // Without a face the widget keeps its font entirely, so a fontPixelHeight given alone has no
  // effect.
  if (definition.fontFace.empty()) return;
  QFont font = widget.font();
  font.setFamilies({bridge.toQt(definition.fontFace), kCjkFallback});
  if (definition.fontPixelHeight > 0) font.setPixelSize(definition.fontPixelHeight);
  widget.setFont(font);
}

}  // namespace

std::unique_ptr<Unit> makeUnit(const UnitDefinition& definition, QWidget* parent,
                               const TextBridge& bridge, const UnitHooks& hooks) {
  // The common fields are assigned after this line because the builder's result replaces the whole
  // Unit.
  auto unit = std::make_unique<Unit>(widgetsFor(definition, parent, bridge, hooks));
  unit->definition = definition;
  unit->geometry = definition.geometry;
  unit->enabled = definition.enabled;
  unit->visible = definition.visible;
  unit->caption = definition.caption;
  if (QWidget* widget = unit->widget) {
    applyFont(*widget, definition, bridge);
    placeWidget(*widget, unit->geometry);
    // Comes after applyFont and placeWidget, since the fit needs both the final font and the width
    // of the place.
    if (definition.kind == UnitKind::TransparentLabel)
      static_cast<FittingLabel*>(widget)->setUnitFont(widget->font());
    widget->setEnabled(unit->enabled);
    widget->setVisible(unit->visible);
  }
  return unit;
}

void setLabelText(Unit& unit, const QString& text) {
  static_cast<QLabel*>(unit.widget)->setText(text);
  // The cast relies on labelUnit creating a FittingLabel for exactly this kind. A new text does
  // not by itself resize the label, so the fit is asked for here.
  if (unit.definition.kind == UnitKind::TransparentLabel) static_cast<FittingLabel*>(unit.widget)->fit();
}

void placeWidget(QWidget& widget, const Rect& geometry) {
  // Only the widget's size is clamped; the caller's Rect keeps its negative value.
  widget.setGeometry(geometry.left, geometry.top, std::max(0, geometry.width),
                     std::max(0, geometry.height));
}

}  // namespace korvane::platform::qt
