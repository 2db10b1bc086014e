#pragma once

#include "platform/code_page.h"
#include "platform/ini_files.h"

namespace korvane::platform::linux_host {

// Ini files with the Windows conventions: "[section]" headers and key=value lines, names
// compared without regard to ASCII case, values trimmed and stripped of one pair of
// matching quotes. A write rewrites the whole file through a temporary file and a rename,
// so a crash never leaves it half written; writers in this process and in others take
// turns, and a read-only file, a named pipe or a device is never written.
class WindowsIniFiles final : public IniFiles {
 public:
  explicit WindowsIniFiles(CodePage& codePage);

  Text read(const Text& path, const Text& section, const Text& key, const Text& fallback) override;
  Text readUncut(const Text& path, const Text& section, const Text& key,
                 const Text& fallback) override;
  bool write(const Text& path, const Text& section, const Text& key, const Text& value) override;

 private:
  CodePage& codePage_;
};

// The pure rules, on a file's bytes. iniRead cuts the value (or the fallback) to
// IniFiles::kValueBuffer - 1 bytes, as a read into a fixed buffer would; iniReadUncut
// gives all of it.
Text iniRead(const Bytes& file, const Text& section, const Text& key, const Text& fallback);
Text iniReadUncut(const Bytes& file, const Text& section, const Text& key, const Text& fallback);
Bytes iniWrite(const Bytes& file, const Text& section, const Text& key, const Text& value);

}  // namespace korvane::platform::linux_host
