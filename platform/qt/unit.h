#pragma once

#include <QString>

#include "platform/window_definition.h"

class QTableView;
class QWidget;

namespace korvane::platform::qt {

class ListModel;
class TabControl;

// One unit of the window as the runtime keeps it, with its widget and what the system
// last set or saw.
struct Unit {
  UnitDefinition definition;
  QWidget* widget = nullptr;  // none for the drop target and the file dialog
  Rect geometry;
  bool enabled = true;
  bool visible = true;
  Text caption;    // every kind but the edit box
  QString lastQt;  // edit box: the content as last set or seen, CR LF line ends
  Text lastText;   // ... and the same in the system's code page
  ListModel* model = nullptr;
  QTableView* view = nullptr;
  TabControl* tabs = nullptr;
};

}  // namespace korvane::platform::qt
