// Room for whole frames. Faulting in a 6K frame by small pages costs several times as much as decoding it.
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
    // Frames vary a little in size, and room that is never touched costs nothing.
    buffer.reserve(size + size / 4);
    prefer_huge_pages(buffer.data(), buffer.capacity() * sizeof(T));
  }
  buffer.resize(size);
}

}  // namespace vl
