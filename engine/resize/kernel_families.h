// The tabulated low-pass kernels that planes are resampled with.
#pragma once

#include <array>
#include <vector>

#include "planes/bayer_planes.h"

namespace vl {

enum class Axis { X, Y };

// One kernel for each plane and axis, made for one scale and sampled finely.
struct KernelFamily {
  static constexpr double STEP = 0.05;

  double factor;  // the scale
  double x0;      // where sample 0 lies, in source samples from the target sample's centre
  std::array<std::vector<float>, 2 * PLANE_COUNT> rows;

  const std::vector<float>& row(std::size_t plane, Axis axis) const {
    return rows[2 * plane + (axis == Axis::Y ? 1 : 0)];
  }
  double abscissa(std::size_t sample) const { return x0 + STEP * static_cast<double>(sample); }
  double last_abscissa() const { return abscissa(rows[0].size() - 1); }

  double centroid(const std::vector<float>& row) const;
  // Linear between the samples, and 0 outside them.
  double value_at(const std::vector<float>& row, double x) const;
};

const KernelFamily& kernel_family_a();  // for 6K to HD
const KernelFamily& kernel_family_b();  // for 6K to 4K

// How much of family A a scale takes, and of the mix bank that goes with it: nothing up to B's factor, all
// from A's on, and in between by the logarithm.
double share_of_a(double scale);

}  // namespace vl
