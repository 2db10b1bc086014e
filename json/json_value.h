#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace korvane::json {

class Value;
class Object;
using Array = std::vector<Value>;

// One JSON value. Containers sit behind pointers so that a value stays small, and the
// destructor takes nested containers apart without recursing: a document built by edits
// may nest deeper than the stack could unwind. The kind and its content are kept by hand
// rather than in a std::variant: a reader moves every value at least twice, and a move
// here is a branch and a few words.
class Value {
 public:
  enum class Kind : unsigned char { Null, Boolean, Number, String, Array, Object };

  Value() noexcept : number_(0) {}
  static Value boolean(bool b);
  static Value number(double d);
  static Value string(std::string s);
  // Builds the string in place from the bytes, with no string object moved on the way.
  static Value stringFrom(std::string_view s);
  static Value array();
  static Value object();

  Value(Value&& other) noexcept { takeFrom(other); }
  Value& operator=(Value&& other) noexcept {
    if (this != &other) {
      // The old content dies as a Value of its own, so its nesting is taken apart flat.
      if (ownsMemory()) Value dying(std::move(*this));
      takeFrom(other);
    }
    return *this;
  }
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;
  ~Value() {
    if (ownsMemory()) release();
  }

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  // Asking for the wrong kind throws, as std::get does.
  bool asBoolean() const { return expect(Kind::Boolean).boolean_; }
  double asNumber() const { return expect(Kind::Number).number_; }
  const std::string& asString() const { return expect(Kind::String).string_; }
  Array& asArray() { return *expect(Kind::Array).array_; }
  const Array& asArray() const { return *expect(Kind::Array).array_; }
  Object& asObject() { return *expect(Kind::Object).object_; }
  const Object& asObject() const { return *expect(Kind::Object).object_; }

 private:
  const Value& expect(Kind kind) const {
    if (kind_ != kind) throw std::bad_variant_access();
    return *this;
  }
  bool ownsMemory() const { return kind_ >= Kind::String; }
  // Leaves `other` null.
  void takeFrom(Value& other) noexcept {
    kind_ = other.kind_;
    if (kind_ == Kind::String) {
      new (&string_) std::string(std::move(other.string_));
      other.string_.~basic_string();
    } else {
      // A bool, a double or a pointer: the same word either way.
      static_assert(sizeof(Array*) == sizeof(double) && sizeof(Object*) == sizeof(double));
      std::memcpy(static_cast<void*>(&number_), static_cast<const void*>(&other.number_),
                  sizeof(double));
    }
    other.kind_ = Kind::Null;
  }
  void release() noexcept;
  void releaseChildren();

  Kind kind_ = Kind::Null;
  union {
    bool boolean_;
    double number_;
    std::string string_;
    Array* array_;
    Object* object_;
  };
};

struct Member {
  std::string name;
  Value value;
};

// Members in the order they were added. Small objects are searched in place; larger ones
// keep a name index beside the list so that a lookup stays cheap on wide objects.
class Object {
 public:
  const std::vector<Member>& members() const { return members_; }
  std::vector<Member>& members() { return members_; }
  std::size_t size() const { return members_.size(); }

  Value* find(std::string_view name);
  const Value* find(std::string_view name) const;
  // A name that is already there keeps its place and takes the new value.
  void set(std::string name, Value value);
  // For a reader that appended members straight to members(): leaves the object as set()
  // one by one would have made it, a repeated name in its first place with the later value.
  void settleAppended();
  bool remove(std::string_view name);

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };

  std::ptrdiff_t position(std::string_view name) const;
  void rebuildIndex();

  std::vector<Member> members_;
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> index_;
};

}  // namespace korvane::json
