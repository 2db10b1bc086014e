#include "json/code_point_encoder.h"

#include <iconv.h>

namespace korvane::json {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

}  // namespace

CodePointEncoder::~CodePointEncoder() {
  if (converter_ != nullptr) iconv_close(static_cast<iconv_t>(converter_));
}

void CodePointEncoder::append(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
    return;
  }
  if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
    out.push_back('?');
    return;
  }
  if (converter_ == nullptr && !openFailed_) {
    const iconv_t cd = iconv_open("GB18030", "UTF-32LE");
    if (cd == kNoConverter)
      openFailed_ = true;
    else
      converter_ = cd;
  }
  if (converter_ == nullptr) {
    out.push_back('?');
    return;
  }
  char in[4];
  for (int i = 0; i < 4; ++i) in[i] = static_cast<char>((codePoint >> (8 * i)) & 0xFF);
  char encoded[8];
  char* inPtr = in;
  std::size_t inLeft = sizeof in;
  char* outPtr = encoded;
  std::size_t outLeft = sizeof encoded;
  const iconv_t cd = static_cast<iconv_t>(converter_);
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.push_back('?');
    return;
  }
  out.append(encoded, sizeof encoded - outLeft);
}

}  // namespace korvane::json
