#pragma once

#include "platform/text.h"

namespace korvane::platform {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces what the clipboard holds; false when it could not be opened.
  virtual bool setText(const Text& text) = 0;
};

// Opens folders and web pages through the desktop's opener, never through a shell.
class Shell {
 public:
  virtual ~Shell() = default;
  virtual void exploreFolder(const Text& folder) = 0;
  virtual void openUrl(const Text& url) = 0;
};

}  // namespace korvane::platform
