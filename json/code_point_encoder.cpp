#include "json/code_point_encoder.h"

#include "platform/text_rules.h"

namespace korvane::json {
namespace {

void appendUtf8(Bytes& out, char32_t codePoint) {
  auto byte = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (codePoint < 0x800) {
    byte(0xC0 | (codePoint >> 6));
  } else if (codePoint < 0x10000) {
    byte(0xE0 | (codePoint >> 12));
    byte(0x80 | ((codePoint >> 6) & 0x3F));
  } else {
    byte(0xF0 | (codePoint >> 18));
    byte(0x80 | ((codePoint >> 12) & 0x3F));
    byte(0x80 | ((codePoint >> 6) & 0x3F));
  }
  byte(0x80 | (codePoint & 0x3F));
}

// One code point past ASCII is one character of two or four bytes. Anything else means
// the code page had no form for it, whatever it wrote in its place.
bool isOneCharacter(const Text& text) {
  return text.size() >= 2 && platform::text::isLeadByte(static_cast<unsigned char>(text[0])) &&
         platform::text::characterLength(text, 0) == text.size();
}

}  // namespace

void CodePointEncoder::append(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
    return;
  }
  if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
    out.push_back('?');
    return;
  }
  utf8_.clear();
  appendUtf8(utf8_, codePoint);
  const Text character = codePage_.fromUtf8(utf8_);
  if (isOneCharacter(character))
    out += character;
  else
    out.push_back('?');
}

}  // namespace korvane::json
