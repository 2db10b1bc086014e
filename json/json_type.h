#pragma once

#include <cstdint>

namespace korvane::json {

// The codes that JsonWrapper::typeOf gives. Callers see the numbers, so they never change;
// 1 and 3 are never given.
enum class JsonType : std::int32_t {
  Null = 0,
  Missing = 0,  // a document with no value, or a last step that found nothing
  Number = 2,
  Array = 4,
  Object = 5,
  String = 6,
  Boolean = -1,
  CannotFollow = -1,
};

// What JsonWrapper::reset makes of the document. These are not the type codes: 4 makes an
// object and 5 an array, the other way round from typeOf. Any other number changes nothing.
enum class ResetKind : std::int32_t {
  Null = 0,
  EmptyObject = 4,
  EmptyArray = 5,
};

constexpr std::int32_t code(JsonType type) { return static_cast<std::int32_t>(type); }
constexpr std::int32_t code(ResetKind kind) { return static_cast<std::int32_t>(kind); }

}  // namespace korvane::json
