// Statistics of a picture from a part of its values.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace vl {

// The step along a run of `length` values that visits at least `wanted` of them.
inline std::size_t line_step(std::size_t length, std::size_t wanted) {
  return std::max<std::size_t>(length / wanted, 1);
}

// The step along both axes of `area` positions that visits at most about `wanted` of them.
inline std::size_t grid_step(std::size_t area, double wanted) {
  return std::max<std::size_t>(std::ceil(std::sqrt(static_cast<double>(area) / wanted)), 1);
}

// The upper median, or zero without values. Reorders them.
template <typename T>
T median(std::vector<T>& values) {
  if (values.empty()) return T{};
  const auto middle = values.begin() + values.size() / 2;
  std::ranges::nth_element(values, middle);
  return *middle;
}

}  // namespace vl
