#include "platform/linux/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace korvane::platform::linux_host {
namespace {

struct Opened {
  int fd = -1;
  bool missing = false;  // when there is no fd: nothing is under the name
};

// Opens `name` only when it is a regular file. The first look spares devices an open,
// whose side effects nobody asked for; O_NONBLOCK keeps a pipe that took the file's
// place in between from holding the caller until somebody opens its other end.
Opened openRegular(const std::string& name, int flags) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) {
    if (errno != ENOENT || (flags & O_CREAT) == 0) return {-1, errno == ENOENT};
  } else if (!S_ISREG(st.st_mode)) {
    return {};
  }
  const int fd = ::open(name.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return {-1, errno == ENOENT};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return {};
  }
  // Reads and writes of a regular file wait as usual again.
  if (const int status = ::fcntl(fd, F_GETFL); status >= 0)
    ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return {fd, false};
}

}  // namespace

FileBytes readFileBytes(const std::string& name) {
  const Opened opened = openRegular(name, O_RDONLY);
  if (opened.fd < 0)
    return {std::nullopt, opened.missing ? ReadFailure::missing : ReadFailure::unreadable};
  const int fd = opened.fd;
  FileBytes result{std::nullopt, ReadFailure::unreadable};
  struct stat st {};
  if (::fstat(fd, &st) == 0 && static_cast<std::size_t>(st.st_size) <= kMaxFileBytes) {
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

bool writeAllBytes(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

bool writeFileBytes(const std::string& name, const std::string& bytes) {
  const int fd = openRegular(name, O_WRONLY | O_CREAT).fd;
  if (fd < 0) return false;
  bool written = ::ftruncate(fd, 0) == 0 && writeAllBytes(fd, bytes);
  written = ::close(fd) == 0 && written;
  return written;
}

}  // namespace korvane::platform::linux_host
