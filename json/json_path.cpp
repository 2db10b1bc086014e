/*
 * Turns a path such as "configs[0].server" into steps and follows them through a document to a
 * value. The whole path is checked against its form before the first step is taken, so a malformed
 * path never gets partway. Steps are views of the path text, which must outlive them. A last step
 * that finds nothing is Missing; a bad path, or one that goes on past a null or absent value, is
 * CannotFollow.
 */
#include "json/json_path.h"

#include <cstdint>

#include "platform/text_rules.h"

namespace korvane::json {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::vector<Step>> parsePath(std::string_view path, PathForm form) {
  std::vector<Step> steps;
  if (path.empty()) {
    if (form == PathForm::B) return steps;
    return std::nullopt;
  }
  std::size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '[') {
      if (steps.empty() && form != PathForm::A) return std::nullopt;
      const std::size_t start = ++i;
      while (i < path.size() && isDigit(path[i])) ++i;
      if (i == start || i >= path.size() || path[i] != ']') return std::nullopt;
      // Stops at the last digit, so "[007]" becomes "7" and "[000]" becomes "0".
      std::size_t digits = start;
      while (digits + 1 < i && path[digits] == '0') ++digits;
      steps.push_back({true, path.substr(digits, i - digits)});
      ++i;
      continue;
    }
    if (!steps.empty()) {
      if (path[i] != '.') return std::nullopt;
      ++i;
    }
    // A member name runs to the next ".", "[" or "]"; the bytes after a lead byte belong
    // to its character and are never one of them.
    const std::size_t start = i;
    while (i < path.size() && path[i] != '.' && path[i] != '[' && path[i] != ']')
      i += platform::text::characterLength(path, i);
    // Refuses an empty name, as in "a..b" or "a.".
    if (i == start) return std::nullopt;
    steps.push_back({false, path.substr(start, i - start)});
  }
  return steps;
}

Value* applyStep(Value& from, const Step& step) {
  // An object takes an index step as a member name: "[0]" looks up "0".
  if (from.kind() == Value::Kind::Object) return from.asObject().find(step.text);
  if (step.isIndex && from.kind() == Value::Kind::Array) {
    Array& array = from.asArray();
    // Eighteen digits fit in 64 bits, so the sum below cannot wrap.
    if (step.text.size() > 18) return nullptr;
    std::uint64_t index = 0;
    for (const char c : step.text) index = index * 10 + static_cast<std::uint64_t>(c - '0');
    return index < array.size() ? &array[index] : nullptr;
  }
  return nullptr;
}

Outcome resolve(Document& document, const Step* first, const Step* last) {
  Value* current = document.hasValue ? &document.root : nullptr;
  for (const Step* step = first; step != last; ++step) {
    // Tested before a step, not after the last: with {"a":null}, "a" is Found but "a.b" is
    // CannotFollow.
    if (current == nullptr || current->isNull()) return {Reach::CannotFollow, nullptr};
    current = applyStep(*current, *step);
  }
  if (current == nullptr) return {Reach::Missing, nullptr};
  return {Reach::Found, current};
}

Outcome resolve(Document& document, std::string_view path, PathForm form) {
  const auto steps = parsePath(path, form);
  if (!steps) return {Reach::CannotFollow, nullptr};
  return resolve(document, steps->data(), steps->data() + steps->size());
}

}  // namespace korvane::json
