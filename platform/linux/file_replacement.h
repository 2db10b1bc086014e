#pragma once

#include <string>

namespace korvane::platform::linux_host {

// Writers of one file, in any process, take turns through a lock on "<name>.lock": the
// lock is held from the read of the file to the rename that replaces it, so no writer
// rewrites a file from a copy another writer is about to replace. The lock file is
// removed again by its holder.
class ReplacementLock {
 public:
  // Waits for the lock; held() is false when it could not be taken.
  explicit ReplacementLock(const std::string& name);
  ~ReplacementLock();
  ReplacementLock(const ReplacementLock&) = delete;
  ReplacementLock& operator=(const ReplacementLock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  std::string lockName_;
  int fd_ = -1;
};

// Whether `name` may be replaced: it does not exist, or it is a regular file its owner
// may write. A file without the owner's write bit is read-only even for root.
bool mayReplace(const std::string& name);

// Removes "<name>.tmp<pid>" files whose writer has ended, left by a program killed in
// the middle of a replacement. Call it with the lock held.
void removeStaleTemporaries(const std::string& name);

// Replaces `name` whole through "<name>.tmp<pid>" and a rename, so a crash never leaves it
// half written; the new file keeps the old one's mode (and owner, where that may be
// given). A file mayReplace refuses is left alone. Call it with the lock held.
bool replaceFileBytes(const std::string& name, const std::string& bytes);

}  // namespace korvane::platform::linux_host
