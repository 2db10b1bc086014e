#pragma once

#include "platform/text.h"

namespace korvane::platform {

// Windows ini conventions: sections and keys compare without regard to ASCII case. A path
// that is not a readable regular file reads as missing: every read gives the fallback.
class IniFiles {
 public:
  virtual ~IniFiles() = default;
  static constexpr int kValueBuffer = 10240;  // a read gives at most kValueBuffer - 1 bytes

  virtual Text read(const Text& path, const Text& section, const Text& key,
                    const Text& fallback) = 0;
  // The whole value, however long: for values that hold lists, not settings.
  virtual Text readUncut(const Text& path, const Text& section, const Text& key,
                         const Text& fallback) = 0;
  // Sets one key and keeps every other line; safe against concurrent writers, in this
  // process and in others. False when the file could not be written, a read-only file
  // among them: it is left as it was.
  virtual bool write(const Text& path, const Text& section, const Text& key,
                     const Text& value) = 0;
};

}  // namespace korvane::platform
