/*
 * Checks that the target can be coded and that no size is 0, then gathers the packed taps of both
 * axes and the mix and lift parameters for one pair of sizes.
 */
#include "resize/resample_plan.h"

#include <algorithm>
#include <limits>

#include "base/error.h"

namespace vl {

ResamplePlan plan_resample(const ResizeGrid& grid, PlaneSize source) {
  if (grid.dst_w % 2 != 0 || grid.coded_h() % 4 != 0) {
    throw Error("Target grid must be even and a multiple of 4 lines");
  }
  // Coded sizes are later cast to 16 bits in resize_frame.cpp, which relies on this limit.
  constexpr std::size_t LARGEST = std::numeric_limits<std::uint16_t>::max();
  if (std::min({grid.dst_w, grid.dst_h, grid.active_w, grid.active_h, source.width, source.height}) == 0 ||
      std::max(grid.coded_w(), grid.coded_h()) > LARGEST) {
    // Planes have half the frame's width and height, so the message doubles them.
    throw Error::format("Cannot resize a frame of {} x {} to {} x {}", 2 * source.width, 2 * source.height,
                        grid.dst_w, grid.dst_h);
  }
  const FrameTaps taps = plane_kernel_pairs(grid, source, grid.target_planes());
  return {.source = source,
          .target = grid.target_planes(),
          .x = pack_axis_taps(taps, Axis::X),
          .y = pack_axis_taps(taps, Axis::Y),
          .mix_lift = mix_lift_params(grid.scale_x())};
}

}  // namespace vl
