#pragma once

#include "platform/text.h"

namespace korvane::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const Text& path() const { return path_; }

 private:
  Text path_;
};

}  // namespace korvane::testing
