#pragma once

#include <gtest/gtest.h>

#include "json/json_wrapper.h"
#include "platform/linux/iconv_code_page.h"

namespace korvane::testing {

// Documents turn \u escapes into characters through the program's real code page.
class JsonTest : public ::testing::Test {
 protected:
  platform::linux_host::IconvCodePage codePage;
};

}  // namespace korvane::testing
