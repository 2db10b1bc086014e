#pragma once

#include <cstdint>

#include "platform/code_page.h"
#include "platform/text.h"

namespace korvane::app {

// UTF-8 bytes as code page 936 text, ending at the first zero byte.
Text utf8ToLocalText(platform::CodePage& codePage, const Bytes& bytes);

// The text between the first `left` found from `start` (1-based; 0 or below is the first
// byte) and the next `right` after it; "" when either is missing. "#引号" in a delimiter
// stands for a double quote. Matches begin only where a character begins.
Text textBetween(const Text& text, const Text& left, const Text& right, std::int32_t start,
                 bool ignoreCase);

// Byte position (1-based) of the first `needle` at or after `start`, walking by
// characters; 0 when not found.
std::int32_t findText(const Text& text, const Text& needle, std::int32_t start, bool ignoreCase);

// A text read as an integer: full-width ASCII forms count as ASCII, then blanks, an
// optional sign and the decimal digits up to the first other character; 0 without digits.
std::int32_t textToInteger(const Text& text);

}  // namespace korvane::app
