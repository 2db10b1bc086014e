#pragma once

#include <cstddef>
#include <functional>
#include <memory>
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
// may nest deeper than the stack could unwind.
class Value {
 public:
  enum class Kind { Null, Boolean, Number, String, Array, Object };

  Value() = default;
  static Value boolean(bool b);
  static Value number(double d);
  static Value string(std::string s);
  static Value array();
  static Value object();

  Value(Value&& other) noexcept;
  Value& operator=(Value&& other) noexcept;
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;
  ~Value();

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool isNull() const { return kind() == Kind::Null; }
  bool asBoolean() const { return std::get<bool>(data_); }
  double asNumber() const { return std::get<double>(data_); }
  const std::string& asString() const { return std::get<std::string>(data_); }
  Array& asArray() { return *std::get<std::unique_ptr<Array>>(data_); }
  const Array& asArray() const { return *std::get<std::unique_ptr<Array>>(data_); }
  Object& asObject() { return *std::get<std::unique_ptr<Object>>(data_); }
  const Object& asObject() const { return *std::get<std::unique_ptr<Object>>(data_); }

 private:
  using Data = std::variant<std::monostate, bool, double, std::string, std::unique_ptr<Array>,
                            std::unique_ptr<Object>>;
  explicit Value(Data data) : data_(std::move(data)) {}
  void releaseChildren();

  Data data_;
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
