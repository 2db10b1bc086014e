/*
 * Splits text in one pass, stepping by whole characters between matches; an empty separator gives
 * the text back as one piece.
 */
#include "workbench/split.h"

#include "platform/text_rules.h"

namespace korvane::workbench {

std::vector<Text> splitText(const Text& text, const Text& separator) {
  std::vector<Text> pieces;
  if (text.empty()) return pieces;
  if (separator.empty()) {
    pieces.push_back(text);
    return pieces;
  }
  std::size_t pieceStart = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, separator.size(), separator) == 0) {
      pieces.push_back(text.substr(pieceStart, i - pieceStart));
      i += separator.size();
      pieceStart = i;
    } else {
      i += platform::text::characterLength(text, i);
    }
  }
  // With "," the text "a,,b," gives "a", "" and "b": the last cut leaves pieceStart at 5, the
  // size, so nothing is added.
  if (pieceStart < text.size()) pieces.push_back(text.substr(pieceStart));
  return pieces;
}

}  // namespace korvane::workbench
