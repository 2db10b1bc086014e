#pragma once

#include <cstddef>
#include <string_view>

#include "json/json_value.h"
#include "platform/code_page.h"

namespace korvane::json {

// A text nested deeper than this is not accepted. The reader keeps its own stack, so the
// limit only bounds the memory that a hostile text can make it claim.
inline constexpr std::size_t kMaxNesting = 10000;

enum class ReadOutcome { Blank, Invalid, Valid };

struct ReadResult {
  ReadOutcome outcome = ReadOutcome::Invalid;
  Value value;  // null unless the outcome is Valid
};

// Reads strict JSON (RFC 8259) from code-page-936 text, whose characters are taken as
// platform/text_rules.h reads them: no byte of a two- or four-byte character is syntax.
// Escapes are decoded, \u escapes through the code page into their code-page-936 form; a
// \u0000 ends the text of its string or member name. A repeated member name keeps its
// first place and takes the later value. An empty text or one of blanks only is Blank. A
// zero byte is never JSON: cutting a text at its zero byte is the caller's part.
ReadResult readJson(std::string_view text, platform::CodePage& codePage);

}  // namespace korvane::json
