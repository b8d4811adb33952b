// Resampling, mix and lift as plain loops over whole planes: the definition that the streaming vector code
// and the GPU must equal.
#pragma once

#include "resize/resample_plan.h"

namespace plain {

vl::BayerPlanes resample_bayer_planes(const vl::ResamplePlan& plan, const vl::BayerPlanes& source);

}  // namespace plain
