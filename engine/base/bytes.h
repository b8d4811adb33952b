// Byte buffers, views of them, and integers in a stated byte order.
#pragma once

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "base/buffer.h"

namespace vl {

using Bytes = Buffer<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;
using MutableBytes = std::span<std::uint8_t>;

inline void append(Bytes& out, ByteView more) {
  // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (more.empty()) return;
  const std::size_t at = out.size();
  // Growing may move the memory before the copy, so `more` must not point into `out`.
  out.resize(at + more.size());
  std::memcpy(out.data() + at, more.data(), more.size());
}

inline bool all_zero(ByteView bytes) {
  return std::ranges::all_of(bytes, [](std::uint8_t byte) { return byte == 0; });
}

// The position of the first occurrence.
inline std::optional<std::size_t> find_bytes(ByteView bytes, ByteView wanted) {
  // An empty `wanted` is found at 0, except in empty `bytes`, where the start is also the end and
  // the result is nothing.
  const auto found = std::search(bytes.begin(), bytes.end(), wanted.begin(), wanted.end());
  if (found == bytes.end()) return std::nullopt;
  return found - bytes.begin();
}

inline Bytes to_bytes(ByteView view) {
  Bytes copy;
  append(copy, view);
  return copy;
}

// load_le and store_le copy the machine's own byte order, and the big-endian functions swap on top
// of that, so all four depend on this.
static_assert(std::endian::native == std::endian::little);

// 0x1234 becomes 0x3412; a single byte falls through unchanged.
template <std::unsigned_integral T>
constexpr T swap_bytes(T value) {
  if constexpr (sizeof(T) == 2) return __builtin_bswap16(value);
  if constexpr (sizeof(T) == 4) return __builtin_bswap32(value);
  if constexpr (sizeof(T) == 8) return __builtin_bswap64(value);
  return value;
}

// The loads and stores check no bounds. Outside data is read through ByteReader.
template <typename T>
T load_le(const std::uint8_t* from) {
  T value;
  // Copying works at any address, while reading through a cast pointer would need an aligned one.
  std::memcpy(&value, from, sizeof value);
  return value;
}

template <typename T>
void store_le(std::uint8_t* to, T value) {
  std::memcpy(to, &value, sizeof value);
}

template <std::unsigned_integral T>
T load_be(const std::uint8_t* from) {
  return swap_bytes(load_le<T>(from));
}

template <std::unsigned_integral T>
void store_be(std::uint8_t* to, T value) {
  store_le(to, swap_bytes(value));
}

template <std::unsigned_integral T>
void append_be(Bytes& out, T value) {
  // The highest byte goes first, and push_back keeps the low eight bits: a 16-bit 0x1234 appends
  // 0x12, then 0x34. `shift` is signed so that it can drop below 0 and end the loop.
  for (int shift = 8 * (sizeof value - 1); shift >= 0; shift -= 8) out.push_back(value >> shift);
}

}  // namespace vl
