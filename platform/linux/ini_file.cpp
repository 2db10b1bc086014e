/*
 * Reads and edits INI text held in memory, and wraps that in whole-file reads and locked
 * replacements on disk. Reading and writing share the same line, section and key parsers, so a key
 * that a write stores is found by the same rules. A write keeps the other lines as they were,
 * apart from adding a line end to a last line without one. On disk it must hold the process mutex
 * and then the lock file from before the read until after the rename.
 */
#include "platform/linux/ini_file.h"

#include "platform/linux/file_bytes.h"
#include "platform/linux/file_replacement.h"

#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace korvane::platform::linux_host {
namespace {

struct Line {
  std::string text;  // without its line end
  std::string end;   // "\r\n", "\n" or "" for a last line without one
};

// "a\r\nb" gives "a" with "\r\n" and "b" with no end. A final line break adds no empty line, and
// an empty file gives no lines at all.
std::vector<Line> splitLines(const Bytes& file) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < file.size()) {
    const auto lf = file.find('\n', start);
    if (lf == Bytes::npos) {
      lines.push_back({file.substr(start), ""});
      break;
    }
    const bool cr = lf > start && file[lf - 1] == '\r';
    lines.push_back({file.substr(start, lf - start - (cr ? 1 : 0)), cr ? "\r\n" : "\n"});
    start = lf + 1;
  }
  return lines;
}

std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// Folds only A to Z, whatever the locale; other bytes must match exactly.
bool sameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Text after the first ']' is ignored, so " [ Main ] x" names "Main". A '[' line without a ']' is
// no section and may still be read as a key.
std::optional<std::string> sectionName(const std::string& line) {
  const auto t = trim(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  const auto close = t.find(']');
  if (close == std::string::npos) return std::nullopt;
  return trim(t.substr(1, close - 1));
}

struct KeyLine {
  std::string key;
  std::string value;
};

std::optional<KeyLine> keyLine(const std::string& line) {
  const auto t = trim(line);
  if (t.empty() || t.front() == ';') return std::nullopt;
  // The first '=' splits the line, so "a = b=c" gives the key "a" and the value "b=c".
  const auto eq = line.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return KeyLine{trim(line.substr(0, eq)), trim(line.substr(eq + 1))};
}

std::string unquote(const std::string& v) {
  // Takes off one matching pair only, which lets a quoted value keep its outer blanks. The size
  // check stops a lone quote from matching itself.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

std::mutex& writerMutex(const std::string& path) {
  static std::mutex guard;
  static std::map<std::string, std::mutex> perFile;
  std::lock_guard lock(guard);
  // Entries are never erased and a map does not move its nodes, so the reference stays valid after
  // guard is released.
  return perFile[path];
}

}  // namespace

Text iniRead(const Bytes& file, const Text& section, const Text& key, const Text& fallback) {
  Text value = iniReadUncut(file, section, key, fallback);
  // The limit applies to the fallback as well, since it comes back through the same call.
  if (value.size() > IniFiles::kValueBuffer - 1) value.resize(IniFiles::kValueBuffer - 1);
  return value;
}

Text iniReadUncut(const Bytes& file, const Text& section, const Text& key, const Text& fallback) {
  bool inSection = false;
  for (const auto& line : splitLines(file)) {
    if (auto name = sectionName(line.text)) {
      // Only the first section of that name is searched; iniWrite stops at the same point, so both
      // work on the same one.
      if (inSection) break;
      inSection = sameName(*name, section);
      continue;
    }
    if (!inSection) continue;
    auto kv = keyLine(line.text);
    if (!kv || !sameName(kv->key, key)) continue;
    // The first matching key wins. A key with nothing after '=' yields an empty value, not the
    // fallback.
    return unquote(kv->value);
  }
  return fallback;
}

Bytes iniWrite(const Bytes& file, const Text& section, const Text& key, const Text& value) {
  // A line break inside a value would end its line and could plant other keys.
  Text safe = value.substr(0, value.find_first_of("\r\n"));
  auto lines = splitLines(file);
  const std::string newEnd = "\r\n";
  const Line entry{key + "=" + safe, newEnd};

  std::optional<std::size_t> sectionAt;
  // The last line of the section that is not blank. A new key goes right after it, ahead of the
  // blank lines that set off the next section.
  std::size_t lastInSection = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (auto name = sectionName(lines[i].text)) {
      if (sectionAt) break;
      if (sameName(*name, section)) {
        sectionAt = i;
        lastInSection = i;
      }
      continue;
    }
    if (!sectionAt) continue;
    if (auto kv = keyLine(lines[i].text); kv && sameName(kv->key, key)) {
      // The whole line is replaced, with the caller's spelling of the key and no old spacing, but
      // its own line end stays.
      lines[i].text = entry.text;
      if (lines[i].end.empty()) lines[i].end = newEnd;
      Bytes out;
      for (const auto& l : lines) out += l.text + l.end;
      return out;
    }
    if (!trim(lines[i].text).empty()) lastInSection = i;
  }
  // Without this an added line would run into the last one: "a=1" and "b=2" would become "a=1b=2".
  if (!lines.empty() && lines.back().end.empty()) lines.back().end = newEnd;
  if (sectionAt) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastInSection) + 1, entry);
  } else {
    lines.push_back({"[" + section + "]", newEnd});
    lines.push_back(entry);
  }
  Bytes out;
  for (const auto& l : lines) out += l.text + l.end;
  return out;
}

WindowsIniFiles::WindowsIniFiles(CodePage& codePage) : codePage_(codePage) {}

Text WindowsIniFiles::read(const Text& path, const Text& section, const Text& key,
                           const Text& fallback) {
  const auto file = readFileBytes(codePage_.toUtf8(path));
  // A file that could not be read counts as empty here, so the caller gets the fallback.
  return iniRead(file.bytes.value_or(Bytes{}), section, key, fallback);
}

Text WindowsIniFiles::readUncut(const Text& path, const Text& section, const Text& key,
                                const Text& fallback) {
  const auto file = readFileBytes(codePage_.toUtf8(path));
  return iniReadUncut(file.bytes.value_or(Bytes{}), section, key, fallback);
}

bool WindowsIniFiles::write(const Text& path, const Text& section, const Text& key,
                            const Text& value) {
  if (path.empty() || section.empty() || key.empty()) return false;
  const auto name = codePage_.toUtf8(path);
  // Refused before any lock file is made beside a read-only file or a device.
  if (!mayReplace(name)) return false;
  // Threads of this process queue here before they compete for the lock file. Locals are destroyed
  // in reverse, so the lock file is given up before the mutex.
  std::lock_guard lock(writerMutex(name));
  const ReplacementLock turn(name);
  if (!turn.held()) return false;
  removeStaleTemporaries(name);
  // Read only once the lock is held, so that the edit starts from what the previous writer left.
  const auto file = readFileBytes(name);
  // Rewriting a file that exists but cannot be read would lose every other key in it.
  if (!file.bytes && file.failure != ReadFailure::missing) return false;
  return replaceFileBytes(name, iniWrite(file.bytes.value_or(Bytes{}), section, key, value));
}

}  // namespace korvane::platform::linux_host
