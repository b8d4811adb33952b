// The vector for frames, pictures and rows: its memory is quick to obtain and suits vector instructions.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace vl {

inline constexpr std::size_t CACHE_LINE = 64;

// The memory starts on a cache line. A large block lies on huge pages where the system has them, because
// faulting in a 6K frame by small pages costs several times as much as decoding it.
void* allocate_buffer(std::size_t bytes);
void free_buffer(void* start, std::size_t bytes);

// Leaves new elements uninitialised, so that growing a frame buffer does not cost a pass over it.
template <typename T>
struct BufferAllocator {
  using value_type = T;

  BufferAllocator() = default;
  template <typename U>
  BufferAllocator(const BufferAllocator<U>&) {}
  bool operator==(const BufferAllocator&) const = default;

  T* allocate(std::size_t count) { return static_cast<T*>(allocate_buffer(count * sizeof(T))); }
  void deallocate(T* start, std::size_t count) { free_buffer(start, count * sizeof(T)); }

  template <typename U>
  void construct(U* place) {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Values>
  void construct(U* place, Values&&... values) {
    std::construct_at(place, std::forward<Values>(values)...);
  }
};

// A vector whose resize(n) does not clear; resize(n, 0) does.
template <typename T>
using Buffer = std::vector<T, BufferAllocator<T>>;

// Gives a reused buffer a new size without keeping its content, and with room for sizes that vary a little.
template <typename T>
void resize_for_overwrite(Buffer<T>& buffer, std::size_t size) {
  if (size > buffer.capacity()) {
    buffer = Buffer<T>();
    buffer.reserve(size + size / 4);
  }
  buffer.resize(size);
}

}  // namespace vl
