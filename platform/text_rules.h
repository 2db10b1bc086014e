#pragma once

#include <cstddef>
#include <string_view>

#include "platform/text.h"

// How the program reads its texts, for every subsystem alike. A text is code page 936 in
// its GB18030 form: a byte from 0x81 to 0xFE leads a character of two bytes, or of four
// when a digit follows it and the four bytes have GB18030's shape (lead, digit, lead,
// digit); every other byte is a character of its own. The byte after a lead byte is never
// a character of its own, even where it is "\", "|" or a digit. A lead byte cut off by
// the text's end stands alone. A text ends at its first zero byte.
namespace korvane::platform::text {

constexpr bool isLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

constexpr bool isDigitByte(unsigned char c) { return c >= 0x30 && c <= 0x39; }

// Length in bytes of the character that begins at `at` (0 at or past the end).
constexpr std::size_t characterLength(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[at]);
  if (!isLeadByte(lead) || at + 1 >= text.size()) return 1;
  const auto second = static_cast<unsigned char>(text[at + 1]);
  if (isDigitByte(second) && at + 3 < text.size() &&
      isLeadByte(static_cast<unsigned char>(text[at + 2])) &&
      isDigitByte(static_cast<unsigned char>(text[at + 3])))
    return 4;
  return 2;
}

// The first position at or after `at` where a character begins, walking from `from`,
// which must itself be such a position. Lets a search that finds bytes skip matches that
// begin inside a character without walking from the text's start each time.
constexpr std::size_t characterStartAtOrAfter(std::string_view text, std::size_t from,
                                              std::size_t at) {
  while (from < at && from < text.size()) from += characterLength(text, from);
  return from;
}

constexpr char foldAsciiCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII letters match regardless of case; every other byte must be equal.
constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (foldAsciiCase(a[i]) != foldAsciiCase(b[i])) return false;
  return true;
}

constexpr std::string_view upToZero(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

inline void cutAtZero(Text& text) {
  if (const auto nul = text.find('\0'); nul != Text::npos) text.resize(nul);
}

}  // namespace korvane::platform::text
