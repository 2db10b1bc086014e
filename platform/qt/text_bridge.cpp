/*
 * Converts texts through the code page, with a shortcut for pure ASCII, whose bytes are the same
 * in both encodings.
 */
#include "platform/qt/text_bridge.h"

#include <algorithm>

namespace korvane::platform::qt {

// Most cells are addresses and times; they skip the converter.
QString TextBridge::toQt(const Text& text) const {
  // The cast matters where char is signed: byte 0xB0 would be negative there and pass for ASCII.
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  return QString::fromUtf8(codePage_.toUtf8(text));
}

Text TextBridge::fromQt(const QString& text) const {
  const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
  if (ascii) return text.toLatin1().toStdString();
  return codePage_.fromUtf8(text.toUtf8().toStdString());
}

}  // namespace korvane::platform::qt
