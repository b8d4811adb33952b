// A line buffer for the vector kernels.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace vl {

// Starts on a cache line and has room on both sides, where filters find the neighbours of the edge samples.
template <typename T>
class PaddedRow {
 public:
  static constexpr std::size_t MARGIN = 16;

  PaddedRow() = default;
  PaddedRow(PaddedRow&&) = default;
  PaddedRow& operator=(PaddedRow&&) = default;

  // Allocates only to grow. The samples are undefined afterwards.
  void resize(std::size_t size) {
    size_ = size;
    const std::size_t needed = size + 2 * MARGIN + CACHE_LINE / sizeof(T);
    if (needed <= storage_.size()) return;
    storage_.resize(needed);
    void* start = storage_.data() + MARGIN;
    std::size_t room = CACHE_LINE;
    data_ = static_cast<T*>(std::align(CACHE_LINE, 0, start, room));
  }

  void assign(std::span<const T> samples) {
    resize(samples.size());
    std::copy_n(samples.data(), size_, data_);
  }

  // Fills both margins with the nearest sample. The row must not be empty.
  void extend_edges() {
    std::fill_n(data_ - MARGIN, MARGIN, data_[0]);
    std::fill_n(data_ + size_, MARGIN, data_[size_ - 1]);
  }

  std::size_t size() const { return size_; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T* begin() { return data_; }
  const T* begin() const { return data_; }
  T* end() { return data_ + size_; }
  const T* end() const { return data_ + size_; }

 private:
  static constexpr std::size_t CACHE_LINE = 64;

  std::vector<T> storage_;
  T* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace vl
