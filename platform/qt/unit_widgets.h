#pragma once

#include <functional>
#include <memory>

#include "platform/qt/text_bridge.h"
#include "platform/qt/unit.h"
#include "platform/window_runtime.h"

class QObject;
class QString;
class QWidget;

namespace korvane::platform::qt {

// What a unit's widget reports to the runtime.
struct UnitHooks {
  QObject* context = nullptr;  // the connections' context, on the window's thread
  std::function<void(Event event, EventArgs args)> raise;  // the unit's own events
  std::function<void()> edited;  // edit box: see makeEditBox
  bool link = false;             // label: a click on it does something
};

// The unit of `definition` with its widget under `parent`, placed, with its font and state.
std::unique_ptr<Unit> makeUnit(const UnitDefinition& definition, QWidget* parent,
                               const TextBridge& bridge, const UnitHooks& hooks);

// A list view over a model of its own (list_view_widget.cpp).
Unit listViewUnit(const UnitDefinition& definition, QWidget* parent, const TextBridge& bridge,
                  const UnitHooks& hooks);

// A label unit's caption; a transparent label's font fits it (see labelUnit).
void setLabelText(Unit& unit, const QString& text);

// Where a unit's widget stands; Qt takes no negative size.
void placeWidget(QWidget& widget, const Rect& geometry);

}  // namespace korvane::platform::qt
