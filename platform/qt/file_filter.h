#pragma once

#include <QString>

namespace korvane::platform::qt {

// A filter of "description|pattern" pairs (patterns separated by ";") as the name
// filters of a Qt file dialog, joined by ";;". A description without a pattern, and
// the empty filter, list every file.
QString qtNameFilters(const QString& filter);

}  // namespace korvane::platform::qt
