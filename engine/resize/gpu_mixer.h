// Resampling, mixing and lifting on the GPU, to the same samples as PlaneResampler. Any thread may call.
#pragma once

#include "resize/resample_plan.h"

namespace vl {

// False without a GPU, or when VL_DS_CPU is set.
bool has_gpu_mixer();

// Replaces `target`. False leaves the frame to the CPU.
bool resample_on_gpu(const ResamplePlan& plan, const BayerPlanes& source, BayerPlanes& target);

}  // namespace vl
