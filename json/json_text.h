#pragma once

#include <string>

#include "json/json_value.h"

namespace korvane::json {

// A number as ECMAScript's Number::toString writes it: the shortest digits that read back
// to the same double, plain up to 21 integer digits, exponent form beyond.
std::string numberText(double number);

// The compact JSON text that ECMAScript's JSON.stringify gives without indentation.
std::string jsonText(const Value& value);

}  // namespace korvane::json
