#pragma once

#include <QString>

#include "platform/code_page.h"

namespace korvane::platform::qt {

// Texts cross between the system's code page and Qt's strings here and nowhere else.
class TextBridge {
 public:
  explicit TextBridge(CodePage& codePage) : codePage_(codePage) {}

  QString toQt(const Text& text) const;
  Text fromQt(const QString& text) const;

 private:
  CodePage& codePage_;
};

}  // namespace korvane::platform::qt
