// The edge between the C interface and the C++ behind it: checked arguments in, result codes out.
#pragma once

#include <CL/opencl.hpp>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "vlgpu.h"

namespace vl::gpu {

inline void require(bool condition) {
  if (!condition) throw std::invalid_argument("refused");
}

// Kernels index with 32 bits, so every count must fit them.
inline std::uint32_t checked_count(std::int64_t count) {
  require(std::in_range<std::uint32_t>(count));
  return count;
}

template <typename... Factors>
std::uint32_t checked_product(Factors... factors) {
  std::uint32_t product = 1;
  (require(!__builtin_mul_overflow(product, factors, &product)), ...);
  return product;
}

// An object that is never destroyed: at exit the OpenCL driver may already be gone.
template <typename T, typename... Values>
T* immortal(Values&&... values) {
  static std::mutex mutex;
  static auto& all = *new std::vector<std::unique_ptr<T>>;
  auto object = std::make_unique<T>(std::forward<Values>(values)...);
  const std::lock_guard lock(mutex);
  return all.emplace_back(std::move(object)).get();
}

template <typename Context, typename... Values>
void* create_context(Values... values) noexcept {
  try {
    return immortal<Context>(values...);
  } catch (const std::exception&) {
    return nullptr;
  }
}

template <typename Context, typename Work>
std::int32_t with_context(void* handle, Work work) noexcept {
  try {
    require(handle);
    work(*static_cast<Context*>(handle));
    return 0;
  } catch (const cl::Error&) {
    return VLG_FAILED;
  } catch (const std::exception&) {
    return VLG_REFUSED;
  }
}

}  // namespace vl::gpu
