// The two filters after resampling: a mix in which planes lend each other detail, and a lift that sharpens.
#pragma once

#include <array>

#include "planes/bayer_planes.h"

namespace vl {

inline constexpr int MIX_REACH = 2, LIFT_REACH = 10;
inline constexpr std::size_t MIX_SIDE = 2 * MIX_REACH + 1;

// 5 x 5 filters, laid out [output plane][input plane][row][column]. A plane's own filter sums to 1 and the
// others to 0, so no level passes between planes.
using MixBank = std::array<float, PLANE_COUNT * PLANE_COUNT * MIX_SIDE * MIX_SIDE>;

constexpr std::size_t mix_index(std::size_t output, std::size_t input, int dy, int dx) {
  return ((output * PLANE_COUNT + input) * MIX_SIDE + static_cast<std::size_t>(dy + MIX_REACH)) * MIX_SIDE +
         static_cast<std::size_t>(dx + MIX_REACH);
}

// A low-pass for both axes, for the offsets from -LIFT_REACH to LIFT_REACH.
using LiftTaps = std::array<float, 2 * LIFT_REACH + 1>;

struct MixLiftParams {
  MixBank bank;
  LiftTaps taps;
  float beta;  // the result is (1 - beta) * mixed + beta * low-passed; below 0 it sharpens
};

// VL_DS_MIX scales the bank's departure from no mixing, and VL_DS_LIFT replaces beta.
MixLiftParams mix_lift_params(double scale);

}  // namespace vl
