/*
 * Looks up the program's and the user's desktop folder and reads, writes, checks and deletes whole
 * files. The constructor stores the folders it is given, and the static lookups work without an
 * instance. File operations convert the path to UTF-8 just before the call and answer an empty
 * path themselves.
 */
#include "platform/linux/posix_files.h"

#include "platform/linux/file_bytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace korvane::platform::linux_host {

PosixFiles::PosixFiles(CodePage& codePage, Text programFolder, Text desktopFolder)
    : codePage_(codePage),
      programFolder_(std::move(programFolder)),
      desktopFolder_(std::move(desktopFolder)) {}

Text PosixFiles::executableFolder(CodePage& codePage) {
  std::string buffer(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return ".";
  buffer.resize(static_cast<std::size_t>(n));
  const auto slash = buffer.rfind('/');
  // "/opt/app/run" becomes "/opt/app", with no trailing slash; an executable directly under the
  // root keeps "/" instead of an empty text.
  buffer.resize(slash == 0 ? 1 : slash);
  return codePage.fromUtf8(buffer);
}

Text PosixFiles::userDesktopFolder(CodePage& codePage) {
  std::string folder;
  if (const char* xdg = std::getenv("XDG_DESKTOP_DIR"); xdg && *xdg) {
    folder = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folder = std::string(home) + "/Desktop";
    // Without a Desktop directory the home folder itself is used, so "/home/u" ends up as
    // "/home/u/".
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) folder = home;
  } else {
    folder = "/tmp";
  }
  if (folder.empty() || folder.back() != '/') folder += '/';
  return codePage.fromUtf8(folder);
}

Text PosixFiles::programFolder() { return programFolder_; }

Text PosixFiles::desktopFolder() { return desktopFolder_; }

std::optional<Bytes> PosixFiles::readWhole(const Text& path) {
  if (path.empty()) return std::nullopt;
  return readFileBytes(codePage_.toUtf8(path)).bytes;
}

bool PosixFiles::writeWhole(const Text& path, const Bytes& bytes) {
  if (path.empty()) return false;
  return writeFileBytes(codePage_.toUtf8(path), bytes);
}

bool PosixFiles::exists(const Text& path) {
  if (path.empty()) return false;
  struct stat st {};
  // Links are followed, and a directory or device counts as not existing.
  return ::stat(codePage_.toUtf8(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PosixFiles::remove(const Text& path) {
  if (path.empty()) return true;
  // A file that is already gone counts as removed.
  return ::unlink(codePage_.toUtf8(path).c_str()) == 0 || errno == ENOENT;
}

}  // namespace korvane::platform::linux_host
