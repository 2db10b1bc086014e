/*
 * Reads and edits a JSON document through textual keys and paths. Copied wrappers share one
 * Document, so an edit through one shows in the others; getObject instead builds a separate
 * document by way of JSON text. Reads resolve a path to an Outcome and turn it into text, a number
 * or a type code. Writes of a member or an element first make the Value, then find the container,
 * and change nothing if either fails.
 */
#include "json/json_wrapper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "json/json_path.h"
#include "json/json_reader.h"
#include "json/json_text.h"
#include "json/json_type.h"
#include "platform/text_rules.h"

namespace korvane::json {
namespace {

using platform::text::upToZero;

// A write far beyond an array's end would fill memory with nulls; such a write is
// refused rather than padded.
constexpr std::size_t kMaxPadding = std::size_t{1} << 20;

// Blank and invalid text both give no value, while the text null gives a Value that is null and
// can be stored.
std::optional<Value> readValue(std::string_view text, platform::CodePage& codePage) {
  ReadResult read = readJson(upToZero(text), codePage);
  if (read.outcome != ReadOutcome::Valid) return std::nullopt;
  return std::move(read.value);
}

// With asJson the text 12 becomes a number, without it the string "12". Plain text is taken as it
// is, so just the JSON form can fail.
std::optional<Value> valueArgument(std::string_view text, bool asJson,
                                   platform::CodePage& codePage) {
  if (!asJson) return Value::string(std::string(upToZero(text)));
  return readValue(text, codePage);
}

// Strings come out without quotes or escapes. Null, arrays and objects give empty text, which a
// caller cannot tell from an empty string.
std::string plainText(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::String: return value.asString();
    case Value::Kind::Number: return numberText(value.asNumber());
    case Value::Kind::Boolean: return value.asBoolean() ? "true" : "false";
    default: return "";
  }
}

std::string outcomeText(const Outcome& outcome, bool asJson) {
  // The reach is tested first, because the value is meant to be read when something was found.
  if (outcome.reach != Reach::Found) return "";
  return asJson ? jsonText(*outcome.value) : plainText(*outcome.value);
}

// A null counts as not reached, so writes below a null are dropped and hasMember denies a null
// member.
bool reachesValue(const Outcome& outcome) {
  return outcome.reach == Reach::Found && !outcome.value->isNull();
}

// The last step of a key applied to the container that the steps before it reached.
void writeStep(Value& container, const Step& step, Value value) {
  // On an object an index step is a plain name: step 3 sets the member "3".
  if (container.kind() == Value::Kind::Object) {
    container.asObject().set(std::string(step.text), std::move(value));
    return;
  }
  if (container.kind() != Value::Kind::Array || !step.isIndex) return;
  Array& array = container.asArray();
  // Eighteen digits stay below 10^18 and so fit std::size_t; a longer index is refused before the
  // sum could overflow.
  if (step.text.size() > 18) return;
  std::size_t index = 0;
  for (const char c : step.text) index = index * 10 + static_cast<std::size_t>(c - '0');
  if (index >= array.size()) {
    // The difference is the number of nulls put before the new element. With 2 elements and index
    // 5 it is 3, and the array grows to 6; an index equal to the size simply appends.
    if (index - array.size() > kMaxPadding) return;
    array.resize(index + 1);
  }
  array[index] = std::move(value);
}

Outcome resolvePath(Document& document, std::string_view path, PathForm form) {
  return resolve(document, upToZero(path), form);
}

void writeAtKey(Document& document, std::string_view key, Value value) {
  const auto steps = parsePath(upToZero(key), PathForm::C);
  if (!steps) return;
  // The last step is left out because its target need not exist yet. The container must exist: if
  // the earlier steps reach nothing or a null, the write is dropped.
  const Outcome container = resolve(document, steps->data(), steps->data() + steps->size() - 1);
  if (!reachesValue(container)) return;
  writeStep(*container.value, steps->back(), std::move(value));
}

Outcome resolveKey(Document& document, std::string_view key) {
  return resolvePath(document, key, PathForm::C);
}

// Some answers share a number: a null and a missing value both give 0, a boolean and a path that
// cannot be followed both give -1.
JsonType typeOfOutcome(const Outcome& outcome) {
  if (outcome.reach == Reach::Missing) return JsonType::Missing;
  if (outcome.reach == Reach::CannotFollow) return JsonType::CannotFollow;
  switch (outcome.value->kind()) {
    case Value::Kind::Null: return JsonType::Null;
    case Value::Kind::Number: return JsonType::Number;
    case Value::Kind::Array: return JsonType::Array;
    case Value::Kind::Object: return JsonType::Object;
    case Value::Kind::String: return JsonType::String;
    case Value::Kind::Boolean: return JsonType::Boolean;
  }
  return JsonType::CannotFollow;
}

}  // namespace

JsonWrapper::JsonWrapper(platform::CodePage& codePage)
    : codePage_(&codePage), document_(std::make_shared<Document>()) {
  init();
}

JsonWrapper::~JsonWrapper() = default;

// Copies the pointer to the document, not its content.
JsonWrapper::JsonWrapper(const JsonWrapper& other) = default;

JsonWrapper& JsonWrapper::operator=(const JsonWrapper& other) = default;

// The result works on the same document as this wrapper; getObject is the call that gives a
// separate one.
JsonWrapper JsonWrapper::copy() const { return *this; }

// Changes the shared Document in place, so wrappers that share it also see the empty object.
void JsonWrapper::init() {
  document_->hasValue = true;
  document_->root = Value::object();
}

bool JsonWrapper::parse(const std::string& text) {
  Document& d = *document_;
  d.hasValue = true;
  // The old root is dropped before reading, so a failed parse does not bring it back. Invalid text
  // leaves a null root with hasValue true; blank text leaves hasValue false.
  d.root = Value();
  ReadResult read = readJson(upToZero(text), *codePage_);
  if (read.outcome == ReadOutcome::Blank) d.hasValue = false;
  if (read.outcome == ReadOutcome::Valid) d.root = std::move(read.value);
  // The valid text null also returns false, as its root is null.
  return d.hasValue && !d.root.isNull();
}

std::string JsonWrapper::toJsonText() const {
  // After blank text this gives an empty string, after invalid text it gives null.
  return document_->hasValue ? jsonText(document_->root) : "";
}

void JsonWrapper::clear() { init(); }

void JsonWrapper::setMember(const std::string& key, const std::string& value, bool asJson) {
  // Empty JSON text stands for an empty object here. Text made of blanks alone is not empty, so it
  // goes to the reader, yields no value and writes nothing.
  std::optional<Value> v = asJson && upToZero(value).empty()
                               ? std::optional<Value>(Value::object())
                               : valueArgument(value, asJson, *codePage_);
  if (v) writeAtKey(*document_, key, std::move(*v));
}

// Unlike setMember, empty text writes nothing.
void JsonWrapper::setRawMember(const std::string& key, const std::string& json) {
  if (std::optional<Value> v = readValue(json, *codePage_)) writeAtKey(*document_, key, std::move(*v));
}

void JsonWrapper::setNumberMember(const std::string& key, double number) {
  if (!std::isfinite(number)) return;
  // Kept to 13 significant digits, as "%.13g" writes it, without the locale's say.
  char buffer[64];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 13);
  // Reading the rounded text back drops the digits beyond the thirteenth: 0.30000000000000004 is
  // stored as 0.3, and 12345678901234 as 12345678901230.
  double stored = 0;
  std::from_chars(buffer, written.ptr, stored);
  writeAtKey(*document_, key, Value::number(stored));
}

// Strings are not converted: the string "12" gives 0, just as a missing member does.
double JsonWrapper::getNumber(const std::string& key) const {
  const Outcome o = resolveKey(*document_, key);
  if (o.reach == Reach::Found && o.value->kind() == Value::Kind::Number) return o.value->asNumber();
  return 0;
}

// A missing member gives empty text, a null member gives null.
std::string JsonWrapper::memberToJsonText(const std::string& key) const {
  return outcomeText(resolveKey(*document_, key), true);
}

std::string JsonWrapper::getText(const std::string& path, bool asJson) const {
  return outcomeText(resolvePath(*document_, path, PathForm::A), asJson);
}

JsonWrapper JsonWrapper::getObject(const std::string& path) const {
  JsonWrapper separate(*codePage_);
  // Going through text makes the copy independent, so edits to it do not reach this document. If
  // the path finds nothing, the text is empty and the new wrapper has no value.
  separate.parse(outcomeText(resolvePath(*document_, path, PathForm::A), true));
  return separate;
}

void JsonWrapper::deleteMember(const std::string& key) {
  const auto steps = parsePath(upToZero(key), PathForm::C);
  if (!steps) return;
  // Stops one step short, because removal needs the container and not the member itself.
  const Outcome container =
      resolve(*document_, steps->data(), steps->data() + steps->size() - 1);
  if (!reachesValue(container)) return;
  Value& c = *container.value;
  const Step& last = steps->back();
  if (c.kind() == Value::Kind::Object) {
    c.asObject().remove(last.text);
  } else if (c.kind() == Value::Kind::Array && last.isIndex) {
    // The element becomes null and the array keeps its length.
    if (Value* element = applyStep(c, last)) *element = Value();
  }
}

// Scalars and null count as 0, like a path that finds nothing. A size beyond the 32-bit range is
// capped at its maximum.
std::int32_t JsonWrapper::count(const std::string& path) const {
  const Outcome o = resolvePath(*document_, path, PathForm::B);
  if (o.reach != Reach::Found) return 0;
  std::size_t size = 0;
  if (o.value->kind() == Value::Kind::Array) size = o.value->asArray().size();
  if (o.value->kind() == Value::Kind::Object) size = o.value->asObject().size();
  return static_cast<std::int32_t>(
      std::min<std::size_t>(size, std::numeric_limits<std::int32_t>::max()));
}

void JsonWrapper::push(const std::string& value, const std::string& path, bool asJson) {
  // Made before the target is touched, so invalid JSON cannot cost the target its content.
  std::optional<Value> v = valueArgument(value, asJson, *codePage_);
  if (!v) return;
  const Outcome target = resolvePath(*document_, path, PathForm::B);
  if (!reachesValue(target)) return;
  // A target of another kind is replaced, not wrapped: pushing the JSON 5 onto {"a":1} leaves [5].
  // A null target was already turned away above.
  if (target.value->kind() != Value::Kind::Array) *target.value = Value::array();
  target.value->asArray().push_back(std::move(*v));
}

std::string JsonWrapper::getElement(std::int32_t index, const std::string& path,
                                    bool asJson) const {
  if (index < 0) return "";
  const Outcome container = resolvePath(*document_, path, PathForm::B);
  if (!reachesValue(container)) return "";
  const std::string digits = std::to_string(index);
  Value* element = applyStep(*container.value, Step{true, digits});
  if (element == nullptr) return "";
  return outcomeText(Outcome{Reach::Found, element}, asJson);
}

// Works on the root alone. A root array is padded with nulls as writeStep allows, a root object
// gets a member named by the digits, and a scalar root stays as it is.
void JsonWrapper::setElement(std::int32_t index, const std::string& value, bool asJson) {
  if (index < 0) return;
  std::optional<Value> v = valueArgument(value, asJson, *codePage_);
  if (!v) return;
  Document& d = *document_;
  if (!d.hasValue || d.root.isNull()) return;
  const std::string digits = std::to_string(index);
  writeStep(d.root, Step{true, digits}, std::move(*v));
}

void JsonWrapper::removeElement(std::int32_t index) {
  Document& d = *document_;
  if (!d.hasValue || d.root.kind() != Value::Kind::Array) return;
  Array& array = d.root.asArray();
  // As Array.prototype.splice takes its start: a negative index counts from the end.
  std::int64_t at = index;
  // With 5 elements, -2 becomes 3. A start before the first element is held at 0, so -9 removes
  // the first one.
  if (at < 0) at = std::max<std::int64_t>(0, static_cast<std::int64_t>(array.size()) + at);
  // Also covers the empty array, where 0 is already past the end.
  if (static_cast<std::size_t>(at) >= array.size()) return;
  array.erase(array.begin() + at);
}

void JsonWrapper::reset(std::int32_t kind) {
  Document& d = *document_;
  switch (static_cast<ResetKind>(kind)) {
    case ResetKind::Null: d.root = Value(); break;
    case ResetKind::EmptyObject: d.root = Value::object(); break;
    case ResetKind::EmptyArray: d.root = Value::array(); break;
    // Returns before hasValue is set, so an unknown number leaves a document without a value as it
    // was.
    default: return;
  }
  d.hasValue = true;
}

// Unlike parse, text that cannot be read keeps the old document. The JSON text null is accepted
// and makes the root null.
void JsonWrapper::assign(const std::string& value, bool asJson) {
  std::optional<Value> v = valueArgument(value, asJson, *codePage_);
  if (!v) return;
  document_->hasValue = true;
  document_->root = std::move(*v);
}

bool JsonWrapper::hasMember(const std::string& key) const {
  return reachesValue(resolveKey(*document_, key));
}

// An array gives its indexes as names: two elements give "0" and "1". A scalar, or a path that
// finds nothing, gives an empty list.
std::vector<std::string> JsonWrapper::memberNames(const std::string& path) const {
  std::vector<std::string> names;
  const Outcome o = resolvePath(*document_, path, PathForm::B);
  if (o.reach != Reach::Found) return names;
  if (o.value->kind() == Value::Kind::Object) {
    for (const Member& m : o.value->asObject().members()) names.push_back(m.name);
  } else if (o.value->kind() == Value::Kind::Array) {
    const std::size_t size = o.value->asArray().size();
    names.reserve(size);
    for (std::size_t i = 0; i < size; ++i) names.push_back(std::to_string(i));
  }
  return names;
}

std::int32_t JsonWrapper::typeOf(const std::string& path) const {
  return code(typeOfOutcome(resolvePath(*document_, path, PathForm::B)));
}

JsonWrapper setUpJsonWrapper(platform::CodePage& codePage) { return JsonWrapper(codePage); }

}  // namespace korvane::json
