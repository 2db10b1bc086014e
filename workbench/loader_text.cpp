#include "workbench/loader_text.h"

#include <utility>

namespace korvane::workbench {

Text readLocalText(platform::Files& files, const Text& path) {
  auto bytes = files.readWhole(path);
  if (!bytes) return {};
  if (const auto nul = bytes->find('\0'); nul != Bytes::npos) bytes->resize(nul);
  return std::move(*bytes);
}

}  // namespace korvane::workbench
