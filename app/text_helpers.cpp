#include "app/text_helpers.h"

#include <limits>

namespace korvane::app {
namespace {

bool isLeadByte(unsigned char c) { return c >= 0x80; }

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool matchesAt(const Text& text, std::size_t at, const Text& needle, bool ignoreCase) {
  if (at + needle.size() > text.size()) return false;
  for (std::size_t i = 0; i < needle.size(); ++i) {
    const char a = text[at + i];
    const char b = needle[i];
    if (ignoreCase ? foldAscii(a) != foldAscii(b) : a != b) return false;
  }
  return true;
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
  if (const auto nul = text.find('\0'); nul != Text::npos) text.resize(nul);
  return text;
}

std::int32_t findText(const Text& text, const Text& needle, std::int32_t start, bool ignoreCase) {
  const std::size_t from = start <= 1 ? 0 : static_cast<std::size_t>(start) - 1;
  if (from >= text.size()) return 0;
  if (needle.empty()) return 1;
  // Walk from the first byte so that `from` inside a two-byte character is handled the
  // way the walk sees it: a match never begins at a trailing byte.
  std::size_t i = 0;
  while (i < text.size()) {
    if (i >= from && matchesAt(text, i, needle, ignoreCase)) return static_cast<std::int32_t>(i + 1);
    if (isLeadByte(static_cast<unsigned char>(text[i]))) {
      if (i + 1 >= text.size()) return 0;
      i += 2;
    } else {
      ++i;
    }
  }
  return 0;
}

Text textBetween(const Text& text, const Text& left, const Text& right, std::int32_t start,
                 bool ignoreCase) {
  const Text l = replaceQuotePlaceholder(left);
  const Text r = replaceQuotePlaceholder(right);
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
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80 && i + 1 < text.size()) {
      const auto d = static_cast<unsigned char>(text[i + 1]);
      if (c == 0xA3 && d >= 0xA1 && d <= 0xFE) {
        ascii += static_cast<char>(d - 0x80);
      } else if (c == 0xA1 && d == 0xA1) {
        ascii += ' ';
      } else {
        ascii += '\x01';  // any other character stops the number
      }
      ++i;
    } else {
      ascii += static_cast<char>(c);
    }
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
