/*
 * Keeps one mixer handle for the whole process and passes it frames in packed form, together with
 * the tables of a resampling plan. PackedPlanes converts between that form and row sources in both
 * directions.
 */
#include "resize/gpu_mixer.h"

#include <algorithm>
#include <new>

#include "base/error.h"
#include "base/text.h"
#include "vlgpu.h"

namespace vl {
namespace {

void* gpu_mixer() {
  constexpr int FRAMES_AT_ONCE = 4;
  // Set up once, by the first call from any thread; a failed creation stays null for the rest of
  // the process.
  static void* const mixer = env_present("VL_DS_CPU") ? nullptr : mx_create(FRAMES_AT_ONCE);
  return mixer;
}

}  // namespace

bool has_gpu_mixer() { return gpu_mixer() != nullptr; }

// On failure the object becomes empty, so that size_ does not promise samples that are not there.
void PackedPlanes::reshape(PlaneSize size) try {
  resize_for_overwrite(samples_, PLANE_COUNT * size.width * size.height);
  size_ = size;
} catch (const std::bad_alloc&) {
  *this = {};
  throw Error::format("Not enough memory for a frame of {} x {}", 2 * size.width, 2 * size.height);
}

void PackedPlanes::fill_from(PlaneSize size, const RowSource& source) {
  reshape(size);
  for (std::size_t y = 0; y < size_.height; ++y) {
    const PlaneRows rows = source();
    for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
      std::copy_n(rows[plane].data(), size_.width, data() + (plane * size_.height + y) * size_.width);
    }
  }
}

RowSource PackedPlanes::row_source() const {
  return [this, y = std::size_t{0}]() mutable {
    const PlaneRows rows = {row(PLANE_R, y), row(PLANE_G1, y), row(PLANE_G2, y), row(PLANE_B, y)};
    ++y;
    return rows;
  };
}

bool resample_on_gpu(const ResamplePlan& plan, const PackedPlanes& source, PackedPlanes& target) {
  // The old content is gone even when the run then fails.
  target.reshape(plan.target);
  const auto& [bank, taps, beta] = plan.mix_lift;
  return mx_run(gpu_mixer(), source.data(), plan.source.width, plan.source.height, plan.target.width,
                plan.target.height, plan.x.taps, plan.x.lo.data(), plan.x.weights.data(), plan.y.taps,
                plan.y.lo.data(), plan.y.weights.data(), bank.data(), taps.data(), beta, target.data()) == 0;
}

}  // namespace vl
