// Everything that decides how one frame size becomes another.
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

}  // namespace vl
