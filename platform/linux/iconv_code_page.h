#pragma once

#include "platform/code_page.h"

namespace korvane::platform::linux_host {

// Code page 936 through iconv, as GB18030 so that every character survives the way
// in and out.
class IconvCodePage final : public CodePage {
 public:
  Text fromUtf8(const Bytes& utf8) override;
  Bytes toUtf8(const Text& text) override;
};

}  // namespace korvane::platform::linux_host
