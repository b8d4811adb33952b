#include "resize/gpu_mixer.h"

#include <algorithm>

#include "base/text.h"
#include "vlgpu.h"

namespace vl {
namespace {

void* gpu_mixer() {
  constexpr int FRAMES_AT_ONCE = 4;
  static void* const mixer = env_present("VL_DS_CPU") ? nullptr : mx_create(FRAMES_AT_ONCE);
  return mixer;
}

}  // namespace

bool has_gpu_mixer() { return gpu_mixer() != nullptr; }

bool resample_on_gpu(const ResamplePlan& plan, const BayerPlanes& source, BayerPlanes& target) {
  // The library takes and gives the four planes back to back.
  const std::size_t source_size = plan.source.width * plan.source.height;
  const std::size_t target_size = plan.target.width * plan.target.height;
  Buffer<std::int32_t> in(PLANE_COUNT * source_size), out(PLANE_COUNT * target_size);
  for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
    std::copy_n(source.planes[plane].data(), source_size, in.data() + plane * source_size);
  }

  const auto& [bank, taps, beta] = plan.mix_lift;
  if (mx_run(gpu_mixer(), in.data(), plan.source.width, plan.source.height, plan.target.width,
             plan.target.height, plan.x.taps, plan.x.lo.data(), plan.x.weights.data(), plan.y.taps,
             plan.y.lo.data(), plan.y.weights.data(), bank.data(), taps.data(), beta, out.data()) != 0) {
    return false;
  }

  target.reshape(plan.target);
  for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
    std::copy_n(out.data() + plane * target_size, target_size, target.planes[plane].data());
  }
  return true;
}

}  // namespace vl
