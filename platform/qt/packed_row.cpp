#include "platform/qt/packed_row.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace korvane::platform::qt {
namespace {

// How a cell starts: a literal's length below kQuad; an address in its usual dotted form
// as four bytes; a literal with a four-byte length; a small number in its usual form.
constexpr unsigned char kQuad = 0x80;
constexpr unsigned char kLongLiteral = 0x81;
constexpr unsigned char kFirstNumber = 0x82;
constexpr unsigned kLargestNumber = 0xFF - kFirstNumber;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal of one to three digits with no leading zero, as the program writes it.
bool parseShortDecimal(std::string_view text, unsigned& value) {
  if (text.empty() || text.size() > 3 || (text.size() > 1 && text[0] == '0')) return false;
  value = 0;
  for (const char c : text) {
    if (!isDigit(c)) return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return true;
}

bool parseQuad(std::string_view text, unsigned char (&octets)[4]) {
  for (int part = 0; part < 4; ++part) {
    const std::size_t dot = part < 3 ? text.find('.') : text.size();
    unsigned value = 0;
    if (dot == std::string_view::npos || !parseShortDecimal(text.substr(0, dot), value) || value > 255)
      return false;
    octets[part] = static_cast<unsigned char>(value);
    text.remove_prefix(part < 3 ? dot + 1 : dot);
  }
  return true;
}

void appendCell(std::string& out, std::string_view text) {
  unsigned number = 0;
  unsigned char octets[4];
  if (parseShortDecimal(text, number) && number <= kLargestNumber) {
    out.push_back(static_cast<char>(kFirstNumber + number));
  } else if (parseQuad(text, octets)) {
    out.push_back(static_cast<char>(kQuad));
    out.append(reinterpret_cast<const char*>(octets), 4);
  } else if (text.size() < kQuad) {
    out.push_back(static_cast<char>(text.size()));
    out.append(text);
  } else {
    const auto size = static_cast<std::uint32_t>(text.size());
    out.push_back(static_cast<char>(kLongLiteral));
    out.append(reinterpret_cast<const char*>(&size), sizeof size);
    out.append(text);
  }
}

struct Cell {
  std::size_t end;  // where the next cell starts
  std::string_view literal;
  bool isLiteral;
};

Cell readCell(std::string_view packed, std::size_t at) {
  const auto head = static_cast<unsigned char>(packed[at]);
  if (head < kQuad) return {at + 1 + head, packed.substr(at + 1, head), true};
  if (head == kQuad) return {at + 5, {}, false};
  if (head == kLongLiteral) {
    std::uint32_t size = 0;
    std::memcpy(&size, packed.data() + at + 1, sizeof size);
    return {at + 5 + size, packed.substr(at + 5, size), true};
  }
  return {at + 1, {}, false};
}

Text cellText(std::string_view packed, std::size_t at) {
  const Cell cell = readCell(packed, at);
  if (cell.isLiteral) return Text(cell.literal);
  const auto head = static_cast<unsigned char>(packed[at]);
  if (head != kQuad) return std::to_string(head - kFirstNumber);
  Text text;
  for (int part = 0; part < 4; ++part) {
    if (part) text += '.';
    text += std::to_string(static_cast<unsigned char>(packed[at + 1 + part]));
  }
  return text;
}

bool isEmptyCell(std::string_view packed, std::size_t at) { return packed[at] == 0; }

}  // namespace

static_assert(sizeof(PackedRow) == 16, "a source list's row fits in sixteen bytes");

PackedRow::PackedRow(PackedRow&& other) noexcept { *this = std::move(other); }

PackedRow& PackedRow::operator=(PackedRow&& other) noexcept {
  if (this == &other) return *this;
  release();
  value_ = other.value_;
  size_ = other.size_;
  std::memcpy(local_, other.local_, kLocal);
  other.size_ = 0;
  return *this;
}

PackedRow::~PackedRow() { release(); }

void PackedRow::release() {
  if (onHeap()) {
    char* block = nullptr;
    std::memcpy(&block, local_, sizeof block);
    delete[] block;
  }
  size_ = 0;
}

// A block starts with the size of the cells in it and the room it has for them.
struct BlockHead {
  std::uint32_t size;
  std::uint32_t room;
};

std::string_view PackedRow::bytes() const {
  if (!onHeap()) return {local_, size_};
  const char* block = nullptr;
  std::memcpy(&block, local_, sizeof block);
  BlockHead head;
  std::memcpy(&head, block, sizeof head);
  return {block + sizeof head, head.size};
}

// A row that is filled a cell at a time grows its block in steps, not a cell at a time.
void PackedRow::assign(std::string_view packed) {
  BlockHead head{static_cast<std::uint32_t>(packed.size()), 0};
  char* block = nullptr;
  if (onHeap()) {
    std::memcpy(&block, local_, sizeof block);
    std::memcpy(&head.room, block + offsetof(BlockHead, room), sizeof head.room);
    if (packed.size() > head.room || packed.size() <= kLocal) {
      release();
      block = nullptr;
    }
  }
  if (packed.size() <= kLocal) {
    std::memcpy(local_, packed.data(), packed.size());
    size_ = static_cast<std::uint8_t>(packed.size());
    return;
  }
  if (!block) {
    head.room = static_cast<std::uint32_t>((packed.size() + sizeof head + 15) / 16 * 16 - sizeof head);
    block = new char[sizeof head + head.room];
    std::memcpy(local_, &block, sizeof block);
    size_ = kOnHeap;
  }
  std::memcpy(block, &head, sizeof head);
  std::memcpy(block + sizeof head, packed.data(), packed.size());
}

Text PackedRow::cell(int column) const {
  const std::string_view packed = bytes();
  std::size_t at = 0;
  for (int c = 0; c < column && at < packed.size(); ++c) at = readCell(packed, at).end;
  return at < packed.size() ? cellText(packed, at) : Text();
}

// The row is written anew: the cells before `column`, the new one, the cells after it.
// Trailing empty cells are left out, so that a row reads the same however it was filled.
bool PackedRow::setCell(int column, std::string_view text) {
  const std::string_view old = bytes();
  thread_local std::string packed;  // kept between writes: a write costs no allocation of its own
  packed.clear();
  std::size_t keep = 0;  // the end of the last cell that is not empty
  std::size_t at = 0;
  auto copyCell = [&] {
    const std::size_t end = readCell(old, at).end;
    packed.append(old.substr(at, end - at));
    if (!isEmptyCell(old, at)) keep = packed.size();
    at = end;
  };
  for (int c = 0; c < column; ++c) {
    if (at < old.size())
      copyCell();
    else
      packed.push_back('\0');
  }
  if (at < old.size()) {
    if (cellText(old, at) == text) return false;
    at = readCell(old, at).end;
  } else if (text.empty()) {
    return false;
  }
  appendCell(packed, text);
  if (!text.empty()) keep = packed.size();
  while (at < old.size()) copyCell();
  packed.resize(keep);
  assign(packed);
  return true;
}

}  // namespace korvane::platform::qt
