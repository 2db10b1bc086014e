#pragma once

#include <cstddef>
#include <string_view>

#include "json/json_value.h"

namespace korvane::json {

// A text nested deeper than this is not accepted. The reader keeps its own stack, so the
// limit only bounds the memory that a hostile text can make it claim.
inline constexpr std::size_t kMaxNesting = 10000;

enum class ReadOutcome { Blank, Invalid, Valid };

struct ReadResult {
  ReadOutcome outcome = ReadOutcome::Invalid;
  Value value;  // null unless the outcome is Valid
};

// Reads strict JSON (RFC 8259) from code-page-936 text: a byte from 0x81 to 0xFE and the
// byte after it are one character, never syntax. Escapes are decoded, \u escapes into
// their code-page-936 form. A repeated member name keeps its first place and takes the
// later value. An empty text or one of blanks only is Blank.
ReadResult readJson(std::string_view text);

}  // namespace korvane::json
