#pragma once

#include <QString>

namespace korvane::platform::qt {

// Replaces what the clipboard holds; false when there is none.
bool putOnClipboard(const QString& text);
// Both go through xdg-open with the folder or address as its one argument, never through
// a shell. A relative folder counts from the working folder.
void openFolder(const QString& folder);
// Web pages only: anything else is left alone.
void openWebPage(const QString& url);

}  // namespace korvane::platform::qt
