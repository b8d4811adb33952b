// Room for whole pictures. Faulting in a 6K frame by small pages costs several times as much as decoding it.
#pragma once

#include "base/bytes.h"

namespace vl {

// Only a hint, for memory that has not been touched yet.
void prefer_huge_pages(void* start, std::size_t bytes);

// Keeps the buffer's memory when it is large enough, and leaves its content undefined.
template <typename T>
void resize_on_huge_pages(Buffer<T>& buffer, std::size_t size) {
  if (size > buffer.capacity()) {
    buffer = Buffer<T>();
    buffer.reserve(size);
    prefer_huge_pages(buffer.data(), size * sizeof(T));
  }
  buffer.resize(size);
}

}  // namespace vl
