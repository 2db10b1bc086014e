#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "json/json_value.h"

namespace korvane::json {

// Which paths an operation accepts: A lets the first step be an index step but has no
// empty path; B adds the empty path (the document itself) but starts with a member step;
// C is B without the empty path.
enum class PathForm { A, B, C };

struct Step {
  bool isIndex;
  // A member name, or an index's digits without leading zeros ("0" for zero). Points into
  // the path text.
  std::string_view text;
};

// The steps of a path, or nothing when the path is not in the form.
std::optional<std::vector<Step>> parsePath(std::string_view path, PathForm form);

// The document: one value, or none at all after an empty text was parsed.
struct Document {
  bool hasValue = true;
  Value root = Value::object();
};

enum class Reach { Found, Missing, CannotFollow };

struct Outcome {
  Reach reach = Reach::CannotFollow;
  Value* value = nullptr;  // set when Found; may be a null value
};

// One step applied to a value that is neither null nor missing.
Value* applyStep(Value& from, const Step& step);

// Follows the steps from the document; the value reached may be null.
Outcome resolve(Document& document, const Step* first, const Step* last);
Outcome resolve(Document& document, std::string_view path, PathForm form);

}  // namespace korvane::json
