#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace korvane::json {

// The first position at or after `at` whose byte a string reader must look at: a quote,
// a backslash, a control byte, or any byte from 0x80 up (a lead byte takes its trail
// bytes with it, so it cannot be skipped blind). Eight bytes are tested at a time; the
// lowest flagged byte of a word is exact, whatever borrows do to the bytes above it.
inline std::size_t nextStringStop(std::string_view text, std::size_t at) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    while (at + 8 <= size) {
      std::uint64_t word;
      std::memcpy(&word, data + at, 8);
      const std::uint64_t quote = word ^ (kOnes * '"');
      const std::uint64_t backslash = word ^ (kOnes * '\\');
      // A byte's top bit is set where it is zero after the xor, below 0x20, or high.
      const std::uint64_t flagged = (((quote - kOnes) & ~quote) |
                                     ((backslash - kOnes) & ~backslash) |
                                     ((word - kOnes * 0x20) & ~word) | word) &
                                    kHigh;
      if (flagged != 0) return at + static_cast<std::size_t>(std::countr_zero(flagged)) / 8;
      at += 8;
    }
  }
  while (at < size) {
    const auto c = static_cast<unsigned char>(data[at]);
    if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) return at;
    ++at;
  }
  return at;
}

}  // namespace korvane::json
