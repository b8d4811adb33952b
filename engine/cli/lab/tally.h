// Running sums over a series of values, most often errors.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vl {

// What a ratio is divided by in place of zero.
inline constexpr double LEAST_DIVISOR = 1e-9;

// An empty series has the mean and the rms 0.
struct Tally {
  std::uint64_t count = 0;
  double sum = 0, squares = 0;
  double peak = 0;  // the largest magnitude

  void add(double value) {
    ++count;
    sum += value;
    squares += value * value;
    peak = std::max(peak, std::abs(value));
  }

  double mean() const { return sum / std::max<std::uint64_t>(count, 1); }
  double rms() const { return std::sqrt(squares / std::max<std::uint64_t>(count, 1)); }
  double energy_against(const Tally& other) const { return squares / std::max(other.squares, LEAST_DIVISOR); }
};

}  // namespace vl
