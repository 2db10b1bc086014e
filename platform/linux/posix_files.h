#pragma once

#include "platform/code_page.h"
#include "platform/files.h"

namespace korvane::platform::linux_host {

// Paths inside the program are code page 936 texts; the file system sees them as UTF-8.
class PosixFiles final : public Files {
 public:
  PosixFiles(CodePage& codePage, Text programFolder, Text desktopFolder);

  // The folder of the running executable, and the user's desktop folder ending in "/".
  static Text executableFolder(CodePage& codePage);
  static Text userDesktopFolder(CodePage& codePage);

  Text programFolder() override;
  Text desktopFolder() override;
  std::optional<Bytes> readWhole(const Text& path) override;
  bool writeWhole(const Text& path, const Bytes& bytes) override;
  bool exists(const Text& path) override;
  bool remove(const Text& path) override;

 private:
  CodePage& codePage_;
  Text programFolder_;
  Text desktopFolder_;
};

}  // namespace korvane::platform::linux_host
