#pragma once

#include <optional>

#include "platform/text.h"

namespace korvane::platform {

class Files {
 public:
  virtual ~Files() = default;
  // The folder that holds the executable, without a trailing "/".
  virtual Text programFolder() = 0;
  // The user's desktop folder, ending with "/".
  virtual Text desktopFolder() = 0;
  // Nothing for a path that is not a readable regular file: a folder, a named pipe or a
  // device is refused at once, never waited on.
  virtual std::optional<Bytes> readWhole(const Text& path) = 0;
  // Creates or truncates a regular file; anything else under the path is refused.
  virtual bool writeWhole(const Text& path, const Bytes& bytes) = 0;
  virtual bool exists(const Text& path) = 0;
  // A missing file is no error.
  virtual bool remove(const Text& path) = 0;
};

}  // namespace korvane::platform
