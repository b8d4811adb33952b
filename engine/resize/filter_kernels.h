// The resizer's vector kernels. Every sum starts at 0 and adds its terms in order, each rounded as a product
// first, so that all CPUs and the GPU give the same samples.
#pragma once

#include <span>

#include "planes/row_kernels.h"
#include "resize/taps.h"

namespace vl {

using FloatRow = PaddedRow<float>;

struct WeightedRow {
  const float* samples;
  float weight;
};

void weighted_sum(std::span<const WeightedRow> terms, std::span<float> out);

// Loads are what limits a weighted sum, so sums over the same rows are best made together.
inline constexpr std::size_t JOINT_SUMS = 4;

struct SharedRow {
  const float* samples;
  std::array<float, JOINT_SUMS> weights;
};

void weighted_sums(std::span<const SharedRow> terms, std::array<float*, JOINT_SUMS> out, std::size_t width);

// A weighted sum held within the samples that have a positive weight, so that edges do not ring, and then
// rounded to a whole number.
void resample_vertically(std::span<const WeightedRow> terms, std::span<float> out);

// Rows are resampled horizontally in strips, one row to a lane.
inline constexpr std::size_t STRIP_ROWS = 16;

struct Strip {
  const SampleRow* source;  // the first of STRIP_ROWS
  FloatRow* target;
};

// Held within its samples as the vertical pass is, but not rounded. `columns` is scratch.
void resample_horizontally(Strip strip, const PackedTaps& taps, std::size_t plane, FloatRow& columns);

// Halves go away from zero, values out of range to the nearer end, and NaN to 0.
void round_to_samples(const float* values, std::span<std::int32_t> out);

}  // namespace vl
