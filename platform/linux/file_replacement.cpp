#include "platform/linux/file_replacement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/linux/file_bytes.h"

namespace korvane::platform::linux_host {
namespace {

// Each time the lock file changes under a waiter, the waiter tries again; only a
// foreign thing planted under the lock's name makes it give up.
constexpr int kLockAttempts = 1000;

std::string temporaryName(const std::string& name) {
  return name + ".tmp" + std::to_string(::getpid());
}

bool writableRegular(const std::string& name, const struct stat& st) {
  // Root passes access(W_OK) for every file, so the owner's write bit decides as well.
  return S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) != 0 && ::access(name.c_str(), W_OK) == 0;
}

// The writer's pid of a temporary file of `file`, or 0 for any other name.
pid_t writerOf(const std::string& entry, const std::string& file) {
  const std::string prefix = file + ".tmp";
  if (entry.size() <= prefix.size() || entry.size() > prefix.size() + 9 ||
      entry.compare(0, prefix.size(), prefix) != 0 || entry[prefix.size()] == '0')
    return 0;
  pid_t pid = 0;
  for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
    if (entry[i] < '0' || entry[i] > '9') return 0;
    pid = pid * 10 + (entry[i] - '0');
  }
  return pid;
}

}  // namespace

ReplacementLock::ReplacementLock(const std::string& name) : lockName_(name + ".lock") {
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    constexpr int kFlags = O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = ::open(lockName_.c_str(), kFlags, 0644);
    if (fd < 0) return;
    int locked;
    do {
      locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    // The holder before us may have removed the file we waited on: the lock is ours
    // only when our file is still the one under the name.
    struct stat ours {}, named {};
    if (locked == 0 && ::fstat(fd, &ours) == 0 && S_ISREG(ours.st_mode) &&
        ::stat(lockName_.c_str(), &named) == 0 && ours.st_dev == named.st_dev &&
        ours.st_ino == named.st_ino) {
      fd_ = fd;
      return;
    }
    ::close(fd);
    if (locked != 0) return;
  }
}

ReplacementLock::~ReplacementLock() {
  if (fd_ < 0) return;
  // Removed before it is unlocked, so a waiter that opened it sees it gone and retries.
  ::unlink(lockName_.c_str());
  ::close(fd_);
}

bool mayReplace(const std::string& name) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) return errno == ENOENT;
  return writableRegular(name, st);
}

void removeStaleTemporaries(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path file(name);
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const std::string fileName = file.filename().string();
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const pid_t writer = writerOf(it->path().filename().string(), fileName);
    if (writer <= 0 || writer == ::getpid()) continue;
    // A writer of another user's process answers EPERM: it is alive.
    if (::kill(writer, 0) != 0 && errno == ESRCH) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

bool replaceFileBytes(const std::string& name, const std::string& bytes) {
  struct stat old {};
  const bool existed = ::stat(name.c_str(), &old) == 0;
  if (existed ? !writableRegular(name, old) : errno != ENOENT) return false;
  const std::string temporary = temporaryName(name);
  // One of ours, left by an earlier process that had our pid: nobody else writes it.
  ::unlink(temporary.c_str());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        existed ? 0600 : 0666);
  if (fd < 0) return false;
  bool written = true;
  if (existed) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      // Only root may hand the copy to the old file's owner; anybody else keeps it.
      if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      }
    }
    written = ::fchmod(fd, old.st_mode & 07777) == 0;
  }
  written = written && writeAllBytes(fd, bytes) && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  if (written && ::rename(temporary.c_str(), name.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace korvane::platform::linux_host
