#pragma once

#include <cstdint>
#include <string_view>

#include "platform/window_runtime.h"

namespace korvane::platform::qt {

// One list row's cells and item value in a single buffer. A row of a source list is an
// address and a few short numbers; such a row fits inside the object itself, so a list of
// millions of rows costs little more than its sixteen bytes a row. Other rows keep their
// cells in one block of their own. Every cell reads back byte for byte as it was written.
class PackedRow {
 public:
  PackedRow() = default;
  PackedRow(PackedRow&& other) noexcept;
  PackedRow& operator=(PackedRow&& other) noexcept;
  PackedRow(const PackedRow&) = delete;
  PackedRow& operator=(const PackedRow&) = delete;
  ~PackedRow();

  Text cell(int column) const;
  // False when the cell held that text already.
  bool setCell(int column, std::string_view text);
  std::uint32_t value() const { return value_; }
  void setValue(std::uint32_t value) { value_ = value; }
  bool onHeap() const { return size_ == kOnHeap; }

 private:
  static constexpr std::uint8_t kOnHeap = 0xFF;
  static constexpr std::size_t kLocal = 11;

  std::string_view bytes() const;
  void assign(std::string_view packed);
  void release();

  std::uint32_t value_ = 0;
  std::uint8_t size_ = 0;  // bytes used in local_, or kOnHeap
  char local_[kLocal] = {};  // the cells, or the address of a block: its size, then the cells
};

}  // namespace korvane::platform::qt
