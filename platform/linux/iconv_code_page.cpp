#include "platform/linux/iconv_code_page.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace korvane::platform::linux_host {
namespace {

// Decodes UTF-8 by hand so that every malformed sequence becomes one U+FFFD, the way a
// converter without error flags treats it.
std::u32string decodeUtf8(const Bytes& in) {
  std::u32string out;
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    const auto c = static_cast<unsigned char>(in[i]);
    int length = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      length = 2, cp = c & 0x1F, min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3, cp = c & 0x0F, min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4, cp = c & 0x07, min = 0x10000;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    int got = 1;
    while (got < length && i + got < in.size() &&
           (static_cast<unsigned char>(in[i + got]) & 0xC0) == 0x80) {
      cp = (cp << 6) | (static_cast<unsigned char>(in[i + got]) & 0x3F);
      ++got;
    }
    if (got < length || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      i += got;
      continue;
    }
    out.push_back(cp);
    i += length;
  }
  return out;
}

std::string convert(const char* to, const char* from, const char* data, std::size_t size) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out;
  std::vector<char> buffer(4096);
  char* in = const_cast<char*>(data);
  std::size_t inLeft = size;
  while (inLeft > 0) {
    char* o = buffer.data();
    std::size_t oLeft = buffer.size();
    const std::size_t rc = iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buffer.data(), buffer.size() - oLeft);
    if (rc == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      // An invalid or truncated sequence: skip one byte and carry on.
      ++in;
      --inLeft;
      out += '?';
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

Text IconvCodePage::fromUtf8(const Bytes& utf8) {
  const std::u32string points = decodeUtf8(utf8);
  return convert("GB18030", "UTF-32LE", reinterpret_cast<const char*>(points.data()),
                 points.size() * sizeof(char32_t));
}

Bytes IconvCodePage::toUtf8(const Text& text) {
  return convert("UTF-8", "GB18030", text.data(), text.size());
}

}  // namespace korvane::platform::linux_host
