#include "json/json_value.h"

#include <utility>

namespace korvane::json {
namespace {

// Up to this many members a linear search beats hashing the name.
constexpr std::size_t kIndexedObjectSize = 8;

bool isContainer(const Value& v) {
  return v.kind() == Value::Kind::Array || v.kind() == Value::Kind::Object;
}

}  // namespace

Value Value::boolean(bool b) { return Value(Data(b)); }
Value Value::number(double d) { return Value(Data(d)); }
Value Value::string(std::string s) { return Value(Data(std::move(s))); }
Value Value::array() { return Value(Data(std::make_unique<Array>())); }
Value Value::object() { return Value(Data(std::make_unique<Object>())); }

Value::Value(Value&& other) noexcept : data_(std::exchange(other.data_, Data{})) {}

Value& Value::operator=(Value&& other) noexcept {
  if (this != &other) {
    // The old content dies as a Value of its own, so its nesting is taken apart flat.
    Value dying(std::exchange(data_, std::exchange(other.data_, Data{})));
  }
  return *this;
}

Value::~Value() { releaseChildren(); }

void Value::releaseChildren() {
  auto hasContainerChild = [](const Value& v) {
    if (v.kind() == Kind::Array) {
      const auto& p = std::get<std::unique_ptr<Array>>(v.data_);
      if (p)
        for (const Value& e : *p)
          if (isContainer(e)) return true;
    } else if (v.kind() == Kind::Object) {
      const auto& p = std::get<std::unique_ptr<Object>>(v.data_);
      if (p)
        for (const Member& m : p->members())
          if (isContainer(m.value)) return true;
    }
    return false;
  };
  if (!hasContainerChild(*this)) return;

  std::vector<Value> pending;
  auto detachContainers = [&pending](Value& v) {
    auto detach = [&pending](Value& child) {
      if (!isContainer(child)) return;
      pending.push_back(Value(std::exchange(child.data_, Data{})));
    };
    if (v.kind() == Kind::Array) {
      if (auto& p = std::get<std::unique_ptr<Array>>(v.data_))
        for (Value& e : *p) detach(e);
    } else if (v.kind() == Kind::Object) {
      if (auto& p = std::get<std::unique_ptr<Object>>(v.data_))
        for (Member& m : p->members()) detach(m.value);
    }
  };
  detachContainers(*this);
  while (!pending.empty()) {
    Value v = std::move(pending.back());
    pending.pop_back();
    detachContainers(v);
  }
}

std::ptrdiff_t Object::position(std::string_view name) const {
  if (!index_.empty()) {
    const auto it = index_.find(name);
    return it == index_.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
  }
  for (std::size_t i = 0; i < members_.size(); ++i)
    if (members_[i].name == name) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

Value* Object::find(std::string_view name) {
  const auto at = position(name);
  return at < 0 ? nullptr : &members_[static_cast<std::size_t>(at)].value;
}

const Value* Object::find(std::string_view name) const {
  const auto at = position(name);
  return at < 0 ? nullptr : &members_[static_cast<std::size_t>(at)].value;
}

void Object::set(std::string name, Value value) {
  if (const auto at = position(name); at >= 0) {
    members_[static_cast<std::size_t>(at)].value = std::move(value);
    return;
  }
  members_.push_back(Member{std::move(name), std::move(value)});
  if (members_.size() > kIndexedObjectSize) {
    if (index_.empty())
      rebuildIndex();
    else
      index_.emplace(members_.back().name, members_.size() - 1);
  }
}

bool Object::remove(std::string_view name) {
  const auto at = position(name);
  if (at < 0) return false;
  members_.erase(members_.begin() + at);
  rebuildIndex();
  return true;
}

void Object::rebuildIndex() {
  index_.clear();
  if (members_.size() <= kIndexedObjectSize) return;
  index_.reserve(members_.size());
  for (std::size_t i = 0; i < members_.size(); ++i) index_.emplace(members_[i].name, i);
}

}  // namespace korvane::json
