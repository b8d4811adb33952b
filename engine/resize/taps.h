// The weights that resample each plane along each axis.
#pragma once

#include <array>
#include <vector>

#include "resize/kernel_families.h"
#include "resize/resize_grid.h"

namespace vl {

// One target sample: weights for the source samples from `start` on. They lie inside the source, and at least
// one is positive.
struct TapList {
  std::size_t start = 0;
  std::vector<float> weights;
};

struct PlaneTaps {
  std::vector<TapList> x, y;  // one for each target column, and row

  const std::vector<TapList>& along(Axis axis) const { return axis == Axis::X ? x : y; }
};

using FrameTaps = std::array<PlaneTaps, PLANE_COUNT>;

// From the tabulated kernels.
FrameTaps plane_kernel_pairs(const ResizeGrid& grid, PlaneSize source, PlaneSize target);

// For the all-GPU resizer.
FrameTaps gaussian_resize_weights(const ResizeGrid& grid, PlaneSize source, PlaneSize target);

// One axis of all four planes, plane after plane, with every list padded by zeros to the same length. The
// vector kernels and the GPU both read this form.
struct PackedTaps {
  std::size_t count = 0;  // target samples
  std::size_t taps = 1;   // in a list
  std::vector<std::int32_t> lo;
  std::vector<float> weights;

  std::size_t start_of(std::size_t plane, std::size_t sample) const {
    return static_cast<std::size_t>(lo[plane * count + sample]);
  }
  std::span<const float> weights_of(std::size_t plane, std::size_t sample) const {
    return {weights.data() + (plane * count + sample) * taps, taps};
  }
};

PackedTaps pack_axis_taps(const FrameTaps& taps, Axis axis);

}  // namespace vl
