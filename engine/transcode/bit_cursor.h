// The transcoder's reader of one sub-packet.
#pragma once

#include <algorithm>
#include <array>
#include <bit>

#include "base/bytes.h"

namespace vl {

// Reads on past its sub-packet, through the rest of the precinct and then zeros, so that a loop needs to ask
// only afterwards whether it overran. Bits come most significant first.
class BitCursor {
 public:
  // The longest unary code that a stream may hold.
  static constexpr unsigned MAX_ONES = 31;

  BitCursor() = default;
  // The sub-packet lies inside the precinct.
  BitCursor(ByteView precinct, std::size_t offset, std::size_t size)
      : rest_(precinct.subspan(offset)), size_(size) {}

  ByteView sub_packet() const { return rest_.first(size_); }
  bool overran() const { return position_ > 8 * size_; }
  bool in_last_byte() const { return (position_ + 7) / 8 == size_; }

  // 1 to 32 bits.
  std::uint32_t read(unsigned count) {
    const std::uint32_t bits = peek() >> (64 - count);
    position_ += count;
    return bits;
  }

  // The ones before the next zero. More than MAX_ONES means that the stream is corrupt.
  unsigned read_unary() {
    const unsigned ones = std::countl_one(peek());
    position_ += ones + 1;
    return ones;
  }

 private:
  // At least 57 bits, from the top.
  std::uint64_t peek() const {
    const ByteView ahead = rest_.subspan(std::min(position_ / 8, rest_.size()));
    if (ahead.size() >= 8) return load_be<std::uint64_t>(ahead.data()) << position_ % 8;
    std::array<std::uint8_t, 8> padded{};
    std::ranges::copy(ahead, padded.begin());
    return load_be<std::uint64_t>(padded.data()) << position_ % 8;
  }

  ByteView rest_;
  std::size_t size_ = 0;      // in bytes
  std::size_t position_ = 0;  // in bits
};

}  // namespace vl
