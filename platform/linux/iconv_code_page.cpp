#include "platform/linux/iconv_code_page.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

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

bool isAscii(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// One converter per direction and thread, opened on first use: opening one costs far more
// than a short conversion, and the JSON reader converts once per escape.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (usable()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  std::string run(const char* data, std::size_t size) {
    if (!usable()) return {};
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char buffer[4096];
    char* in = const_cast<char*>(data);
    std::size_t inLeft = size;
    while (inLeft > 0) {
      char* o = buffer;
      std::size_t oLeft = sizeof buffer;
      const std::size_t rc = iconv(cd_, &in, &inLeft, &o, &oLeft);
      out.append(buffer, sizeof buffer - oLeft);
      if (rc == static_cast<std::size_t>(-1)) {
        if (errno == E2BIG) continue;
        // An invalid or truncated sequence: skip one byte and carry on.
        ++in;
        --inLeft;
        out += '?';
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    return out;
  }

 private:
  bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t cd_;
};

}  // namespace

// ASCII reads the same in both encodings, so most paths and addresses need no converter.
Text IconvCodePage::fromUtf8(const Bytes& utf8) {
  if (isAscii(utf8)) return utf8;
  thread_local Converter toLocal("GB18030", "UTF-32LE");
  const std::u32string points = decodeUtf8(utf8);
  return toLocal.run(reinterpret_cast<const char*>(points.data()), points.size() * sizeof(char32_t));
}

Bytes IconvCodePage::toUtf8(const Text& text) {
  if (isAscii(text)) return text;
  thread_local Converter toUtf8("UTF-8", "GB18030");
  return toUtf8.run(text.data(), text.size());
}

}  // namespace korvane::platform::linux_host
