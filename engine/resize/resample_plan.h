// Everything that decides how one frame size becomes another, and the seam for doing it elsewhere.
#pragma once

#include "resize/mix_lift.h"
#include "resize/taps.h"

namespace vl {

struct ResamplePlan {
  PlaneSize source, target;
  PackedTaps x, y;
  MixLiftParams mix_lift;
};

// Fails when the grid's target cannot be coded.
ResamplePlan plan_resample(const ResizeGrid& grid, PlaneSize source);

// Resamples, mixes and lifts whole planes on another device, to the same samples as PlaneResampler.
class PlaneMixer {
 public:
  virtual ~PlaneMixer() = default;

  // Called from many threads at once. `target` has the plan's size. False leaves the frame to the CPU.
  virtual bool resample(const ResamplePlan& plan, const BayerPlanes& source, BayerPlanes& target) = 0;
};

}  // namespace vl
