// Resampling, mixing and lifting on the GPU, to the same samples as PlaneResampler. Any thread may call.
#pragma once

#include <span>

#include "planes/bayer_planes.h"
#include "resize/resample_plan.h"

namespace vl {

// False without a GPU, or when VL_DS_CPU is set.
bool has_gpu_mixer();

// A frame's four planes back to back, as the mixer takes and gives them: plane p, row y starts at
// (p × height + y) × width. Holding a frame in this form spares a copy of it on each side of the mixer.
class PackedPlanes {
 public:
  PlaneSize size() const { return size_; }
  std::int32_t* data() { return samples_.data(); }
  const std::int32_t* data() const { return samples_.data(); }
  std::span<const std::int32_t> row(std::size_t plane, std::size_t y) const {
    return {samples_.data() + (plane * size_.height + y) * size_.width, size_.width};
  }

  // Keeps the memory when it is large enough, and leaves the samples undefined.
  void reshape(PlaneSize size);
  void fill_from(PlaneSize size, const RowSource& source);
  // Reads this object, which must outlive the source.
  RowSource row_source() const;

 private:
  PlaneSize size_;
  Buffer<std::int32_t> samples_;
};

// `source` must have the plan's source size. Replaces `target`. False leaves the frame to the CPU.
bool resample_on_gpu(const ResamplePlan& plan, const PackedPlanes& source, PackedPlanes& target);

}  // namespace vl
