// Spells out the big-endian structures of a movie file, field by field.
#pragma once

#include <string_view>

#include "base/file.h"

namespace camera {

// Each call appends to the same bytes and returns the object, so a chain reads in file order.
class Fields {
 public:
  Fields& u8(std::uint8_t value) { return number(value); }
  Fields& u16(std::uint16_t value) { return number(value); }
  Fields& u32(std::uint32_t value) { return number(value); }
  Fields& u64(std::uint64_t value) { return number(value); }
  Fields& zeros(std::size_t count) { return add(vl::Bytes(count, 0)); }
  Fields& text(std::string_view text) { return add(vl::as_bytes(text)); }
  // Filled up with zeros.
  Fields& text(std::string_view text, std::size_t length) {
    // The text must not be longer than `length`, as the unsigned difference would wrap around.
    return this->text(text).zeros(length - text.size());
  }
  Fields& add(vl::ByteView bytes) {
    vl::append(bytes_, bytes);
    return *this;
  }
  // The size counts its own four bytes and the four of `type`: a payload of 12 gives 20. `type`
  // must have four characters.
  Fields& box(std::string_view type, vl::ByteView payload) {
    return u32(payload.size() + 8).text(type).add(payload);
  }

  std::size_t size() const { return bytes_.size(); }
  operator vl::ByteView() const { return bytes_; }

 private:
  // The type of the value decides how many bytes are written.
  template <typename T>
  Fields& number(T value) {
    vl::append_be(bytes_, value);
    return *this;
  }

  vl::Bytes bytes_;
};

}  // namespace camera
