// Statistics of a picture from a part of its values.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace vl {

// About how many of a plane's values a median or a maximum is taken from.
inline constexpr std::size_t STATISTIC_SAMPLES = 400000;

// The step along a run of `length` values that visits at least `wanted` of them.
inline std::size_t line_step(std::size_t length, std::size_t wanted) {
  return std::max<std::size_t>(length / wanted, 1);
}

// The step along both axes of `area` positions that visits at most about `wanted` of them.
inline std::size_t grid_step(std::size_t area, double wanted) {
  return std::max<std::size_t>(std::ceil(std::sqrt(static_cast<double>(area) / wanted)), 1);
}

// The value that would be at index `rank` if they were sorted. Reorders them.
template <typename T>
T value_of_rank(std::vector<T>& values, std::size_t rank) {
  std::ranges::nth_element(values, values.begin() + rank);
  return values[rank];
}

// The upper median, or zero without values.
template <typename T>
T median(std::vector<T>& values) {
  return values.empty() ? T{} : value_of_rank(values, values.size() / 2);
}

}  // namespace vl
