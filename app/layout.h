#pragma once

#include <vector>

#include "platform/text.h"

namespace korvane::app {

enum class Property { Left, Top, Width, Height, ColumnWidth };

struct UnitChange {
  Text unit;
  Property property = Property::Width;
  int value = 0;
  int column = -1;  // ColumnWidth only
  friend bool operator==(const UnitChange&, const UnitChange&) = default;
};

// The window layout as plain arithmetic on the outer size, in the order it is applied.
std::vector<UnitChange> layoutWidths(int outerWidth);
std::vector<UnitChange> layoutColumns(int outerWidth, int sourceListWidth, int singlePingListWidth,
                                      int traceListWidth);
std::vector<UnitChange> layoutHeights(int outerHeight);

}  // namespace korvane::app
