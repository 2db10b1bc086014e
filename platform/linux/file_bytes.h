#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace korvane::platform::linux_host {

// No source or settings file comes near this; a larger one is refused rather than read
// into memory whole.
inline constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

enum class ReadFailure { missing, unreadable };

struct FileBytes {
  std::optional<std::string> bytes;
  ReadFailure failure = ReadFailure::missing;  // when there are no bytes
};

// A regular file's bytes by its file-system name; a folder, a named pipe, a device, a
// file that cannot be opened and one above kMaxFileBytes are unreadable, a name that does
// not exist is missing. Nothing here waits for the other end of a pipe.
FileBytes readFileBytes(const std::string& name);

// Sets a regular file's bytes in place, keeping its mode, or makes a new file. Anything
// else under the name is refused and left alone, a named pipe without waiting for it.
bool writeFileBytes(const std::string& name, const std::string& bytes);

// Writes all of `bytes` to an open file.
bool writeAllBytes(int fd, const std::string& bytes);

}  // namespace korvane::platform::linux_host
