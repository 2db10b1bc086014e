/*
 * Reads a file whole and cuts it in place; a failed read and a leading zero byte both give empty
 * text.
 */
#include "workbench/loader_text.h"

#include <utility>

#include "platform/text_rules.h"

namespace korvane::workbench {

Text readLocalText(platform::Files& files, const Text& path) {
  auto bytes = files.readWhole(path);
  if (!bytes) return {};
  platform::text::cutAtZero(*bytes);
  return std::move(*bytes);
}

}  // namespace korvane::workbench
