#include "app/text_helpers.h"

#include <limits>
#include <string_view>

#include "platform/text_rules.h"

namespace korvane::app {
namespace {

namespace rules = platform::text;

bool matchesAt(std::string_view text, std::size_t at, std::string_view needle, bool ignoreCase) {
  if (at + needle.size() > text.size()) return false;
  const auto here = text.substr(at, needle.size());
  return ignoreCase ? rules::equalsIgnoringAsciiCase(here, needle) : here == needle;
}

Text replaceQuotePlaceholder(const Text& delimiter) {
  static const Text placeholder = "#引号";
  Text out;
  std::size_t from = 0;
  for (std::size_t at = delimiter.find(placeholder); at != Text::npos;
       at = delimiter.find(placeholder, from)) {
    out.append(delimiter, from, at - from);
    out += '"';
    from = at + placeholder.size();
  }
  out.append(delimiter, from, Text::npos);
  return out;
}

}  // namespace

Text utf8ToLocalText(platform::CodePage& codePage, const Bytes& bytes) {
  if (bytes.empty()) return {};
  Text text = codePage.fromUtf8(bytes);
  rules::cutAtZero(text);
  return text;
}

std::int32_t findText(const Text& whole, const Text& needle, std::int32_t start, bool ignoreCase) {
  const std::string_view text = rules::upToZero(whole);
  const std::size_t from = start <= 1 ? 0 : static_cast<std::size_t>(start) - 1;
  if (from >= text.size()) return 0;
  if (needle.empty()) return 1;
  // Walk from the first byte so that `from` inside a character is handled the way the
  // walk sees it: a match never begins at a trailing byte.
  std::size_t i = 0;
  while (i < text.size()) {
    if (i >= from && matchesAt(text, i, needle, ignoreCase)) return static_cast<std::int32_t>(i + 1);
    const std::size_t length = rules::characterLength(text, i);
    // A lead byte cut off by the text's end ends the search.
    if (length == 1 && rules::isLeadByte(static_cast<unsigned char>(text[i]))) return 0;
    i += length;
  }
  return 0;
}

Text textBetween(const Text& text, const Text& left, const Text& right, std::int32_t start,
                 bool ignoreCase) {
  const Text l = replaceQuotePlaceholder(left);
  const Text r = replaceQuotePlaceholder(right);
  // An empty delimiter would mark no place in the text; a search for it finds position 1
  // wherever the walk is, which would cut out a piece from the wrong place.
  if (l.empty() || r.empty()) return {};
  std::int32_t p = findText(text, l, start, ignoreCase);
  const bool leftFound = p != 0;
  if (leftFound) p += static_cast<std::int32_t>(l.size());
  const std::int32_t q = findText(text, r, leftFound ? p : start, ignoreCase);
  if (!leftFound || q == 0) return {};
  return text.substr(static_cast<std::size_t>(p) - 1, static_cast<std::size_t>(q - p));
}

std::int32_t textToInteger(const Text& text) {
  Text ascii;
  ascii.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = rules::characterLength(text, i);
    const auto c = static_cast<unsigned char>(text[i]);
    const auto d = length == 2 ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (length == 1) {
      ascii += static_cast<char>(c);
    } else if (c == 0xA3 && d >= 0xA1 && d <= 0xFE) {
      ascii += static_cast<char>(d - 0x80);
    } else if (c == 0xA1 && d == 0xA1) {
      ascii += ' ';
    } else {
      ascii += '\x01';  // any other character stops the number
    }
    i += length;
  }
  std::size_t i = 0;
  while (i < ascii.size() && (ascii[i] == ' ' || (ascii[i] >= '\t' && ascii[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-')) negative = ascii[i++] == '-';
  std::int64_t value = 0;
  constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (; i < ascii.size() && ascii[i] >= '0' && ascii[i] <= '9'; ++i)
    value = std::min<std::int64_t>(value * 10 + (ascii[i] - '0'), limit);
  if (negative) return static_cast<std::int32_t>(-value);
  return static_cast<std::int32_t>(std::min<std::int64_t>(value, limit - 1));
}

}  // namespace korvane::app
