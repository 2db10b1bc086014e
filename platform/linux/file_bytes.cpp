#include "platform/linux/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace korvane::platform::linux_host {

FileBytes readFileBytes(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {std::nullopt, errno == ENOENT ? ReadFailure::missing : ReadFailure::unreadable};
  FileBytes result{std::nullopt, ReadFailure::unreadable};
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::size_t>(st.st_size) <= kMaxFileBytes) {
    try {
      std::string bytes;
      char buffer[65536];
      for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        if (got == 0) {
          result.bytes = std::move(bytes);
          break;
        }
        // The file may grow while it is read.
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxFileBytes) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
      }
    } catch (const std::bad_alloc&) {
    }
  }
  ::close(fd);
  return result;
}

}  // namespace korvane::platform::linux_host
