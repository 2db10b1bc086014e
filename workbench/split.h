#pragma once

#include <vector>

#include "platform/text.h"

namespace korvane::workbench {

// Cuts `text` at every `separator`, left to right. Empty pieces between separators count,
// a separator at the very end adds no piece, and "" gives none. A separator never
// matches inside a two-byte character: the byte after a lead byte is not looked at.
std::vector<Text> splitText(const Text& text, const Text& separator);

}  // namespace korvane::workbench
