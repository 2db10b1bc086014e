#pragma once

#include <functional>

#include "platform/qt/text_bridge.h"
#include "platform/qt/unit.h"

class QObject;
class QWidget;

namespace korvane::platform::qt {

// The edit box's widget: one line, or several for a multi-line box. `edited` runs on
// every change of its content, the program's own changes included (see editedByUser).
QWidget* makeEditBox(const UnitDefinition& definition, QWidget* parent, QObject* context,
                     std::function<void()> edited);

// Sets the content without it counting as the user's edit, and remembers it.
void setEditText(Unit& unit, const Text& text, const TextBridge& bridge);
// The content in the system's code page, with CR LF line ends.
Text editText(const Unit& unit, const TextBridge& bridge);
// True when the content changed through the user since it was last set or seen.
bool editedByUser(Unit& unit, const TextBridge& bridge);

}  // namespace korvane::platform::qt
