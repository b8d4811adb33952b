// A big-endian cursor over outside data that cannot step outside it.
#pragma once

#include "base/bytes.h"
#include "base/error.h"

namespace vl {

class ByteReader {
 public:
  // `truncated` is the error's text when a read does not fit.
  explicit ByteReader(ByteView bytes, const char* truncated = "Truncated field")
      : bytes_(bytes), truncated_(truncated) {}

  std::uint64_t position() const { return position_; }
  std::uint64_t remaining() const { return bytes_.size() - position_; }

  ByteReader& seek(std::uint64_t position) {
    if (position > bytes_.size()) throw Error(truncated_);
    position_ = position;
    return *this;
  }

  ByteView take(std::uint64_t count) {
    if (count > remaining()) throw Error(truncated_);
    position_ += count;
    return bytes_.subspan(position_ - count, count);
  }

  void skip(std::uint64_t count) { take(count); }

  std::uint8_t u8() { return read<std::uint8_t>(); }
  std::uint16_t u16() { return read<std::uint16_t>(); }
  std::uint32_t u32() { return read<std::uint32_t>(); }
  std::uint64_t u64() { return read<std::uint64_t>(); }

 private:
  template <typename T>
  T read() {
    return load_be<T>(take(sizeof(T)).data());
  }

  ByteView bytes_;
  const char* truncated_;
  std::uint64_t position_ = 0;
};

}  // namespace vl
