/*
 * Builds and frees Values, and keeps an Object's member list in step with its name index. A
 * container is freed by first moving its nested containers to a list on the heap, so depth costs
 * no call stack. Lookups, set and remove find a name through position, which uses the index if it
 * has entries and scans the list otherwise.
 */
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

Value Value::boolean(bool b) {
  Value v;
  v.kind_ = Kind::Boolean;
  v.boolean_ = b;
  return v;
}

Value Value::number(double d) {
  Value v;
  v.kind_ = Kind::Number;
  v.number_ = d;
  return v;
}

Value Value::string(std::string s) {
  Value v;
  // The union holds no string yet, so one is constructed in place; assigning would use an object
  // that does not exist.
  new (&v.string_) std::string(std::move(s));
  v.kind_ = Kind::String;
  return v;
}

Value Value::stringFrom(std::string_view s) {
  Value v;
  new (&v.string_) std::string(s);
  v.kind_ = Kind::String;
  return v;
}

Value Value::array() {
  Value v;
  // The kind is set after the allocation: if new throws, v is still Null and its destructor frees
  // nothing.
  v.array_ = new Array();
  v.kind_ = Kind::Array;
  return v;
}

Value Value::object() {
  Value v;
  v.object_ = new Object();
  v.kind_ = Kind::Object;
  return v;
}

void Value::release() noexcept {
  switch (kind_) {
    case Kind::String: string_.~basic_string(); break;
    case Kind::Array:
      // Nested containers must be gone before the delete, or the element destructors would recurse
      // through them.
      releaseChildren();
      delete array_;
      break;
    case Kind::Object:
      releaseChildren();
      delete object_;
      break;
    default: break;
  }
  kind_ = Kind::Null;
}

void Value::releaseChildren() {
  // This test ends the recursion as well as sparing flat containers the list: a Value whose
  // containers were detached comes back here through its destructor and returns at once.
  auto hasContainerChild = [](const Value& v) {
    if (v.kind() == Kind::Array) {
      for (const Value& e : *v.array_)
        if (isContainer(e)) return true;
    } else if (v.kind() == Kind::Object) {
      for (const Member& m : v.object_->members())
        if (isContainer(m.value)) return true;
    }
    return false;
  };
  if (!hasContainerChild(*this)) return;

  std::vector<Value> pending;
  auto detachContainers = [&pending](Value& v) {
    auto detach = [&pending](Value& child) {
      // The move leaves a null in the child's place, so the parent can be destroyed flat.
      if (isContainer(child)) pending.push_back(std::move(child));
    };
    if (v.kind() == Kind::Array) {
      for (Value& e : *v.array_) detach(e);
    } else if (v.kind() == Kind::Object) {
      for (Member& m : v.object_->members()) detach(m.value);
    }
  };
  detachContainers(*this);
  while (!pending.empty()) {
    // Taken off the list first, because detaching its children pushes onto pending. For [[[1]]]
    // the list holds the middle array, then the innermost one.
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

// The pointer leads into members_, so adding or removing a member can invalidate it.
Value* Object::find(std::string_view name) {
  const auto at = position(name);
  return at < 0 ? nullptr : &members_[static_cast<std::size_t>(at)].value;
}

const Value* Object::find(std::string_view name) const {
  const auto at = position(name);
  return at < 0 ? nullptr : &members_[static_cast<std::size_t>(at)].value;
}

// The ninth member makes the index be built for all nine; the tenth adds just its own entry, with
// position 9.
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

// Members a:1, b:2, a:3 end as a:3, b:2. Small objects without a repeated name stay untouched;
// others are replayed through set.
void Object::settleAppended() {
  if (members_.size() <= kIndexedObjectSize) {
    bool repeated = false;
    for (std::size_t a = 1; a < members_.size() && !repeated; ++a)
      for (std::size_t b = 0; b < a && !repeated; ++b)
        repeated = members_[a].name == members_[b].name;
    if (!repeated) return;
  }
  std::vector<Member> appended = std::move(members_);
  members_.clear();
  // Old entries would send set to positions that the emptied list no longer has.
  index_.clear();
  members_.reserve(appended.size());
  for (Member& m : appended) set(std::move(m.name), std::move(m.value));
}

bool Object::remove(std::string_view name) {
  const auto at = position(name);
  if (at < 0) return false;
  members_.erase(members_.begin() + at);
  // Erasing shifts the later members down by one, so their stored positions are stale. At eight
  // members or fewer the index stays empty.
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
