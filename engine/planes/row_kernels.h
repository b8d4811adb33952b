// Vector kernels on rows of samples: the steps of the wavelet, the colour transform and the level remap.
// Sums wrap around, so damaged input gives wrong samples but nothing undefined.
#pragma once

#include <cstdint>
#include <span>

#include "planes/padded_row.h"

namespace vl {

using SampleRow = PaddedRow<std::int32_t>;

// Adds to a sample, or takes from it, (sum of its neighbours + rounding) >> shift.
struct LiftingStep {
  bool subtracts;
  int shift;
  int rounding = 0;

  constexpr LiftingStep inverse() const { return {!subtracts, shift, rounding}; }
};

// Rows, of which sample x of each is a neighbour of sample x.
struct Neighbours {
  const std::int32_t* first;
  const std::int32_t* second;
  const std::int32_t* counted_twice = nullptr;
};

// `samples` may be `out` itself.
void lift(const std::int32_t* samples, LiftingStep step, Neighbours neighbours, std::span<std::int32_t> out);

// `even` holds (line.size() + 1) / 2 samples and `odd` the rest.
void interleave(const std::int32_t* even, const std::int32_t* odd, std::span<std::int32_t> line);
void deinterleave(std::span<const std::int32_t> line, std::int32_t* even, std::int32_t* odd);

// Gains are in 4096ths, between 1 and 2. Multiplying rounds halves up, dividing rounds them away from zero.
void multiply_by_gain(const std::int32_t* samples, std::int32_t gain, std::span<std::int32_t> out);
void divide_by_gain(std::int32_t gain, std::span<std::int32_t> samples);

// The table's first entry is for the sample `lowest`. Samples beyond its ends take the nearer end.
void look_up(const std::int32_t* samples, std::span<const std::int32_t> table, std::int32_t lowest,
             std::span<std::int32_t> out);

}  // namespace vl
