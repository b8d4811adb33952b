/*
 * Computes a resized Bayer frame in float, one whole plane at a time, as the reference for tests.
 * A plane is narrowed along x, then resampled along y and rounded; the four results are mixed
 * across planes, and each mix is blended with its own blur. The stages before the last build new
 * planes from a function of x and y, so none reads half-written data. The order of additions
 * matters, since float sums depend on it and the tests demand equal samples.
 */
#include "resize/plain_resample.h"

#include <algorithm>
#include <cmath>

#include "planes/plain_planes.h"

namespace plain {
namespace {

using vl::LIFT_REACH;
using vl::MIX_REACH;

// Beyond its edges the edge samples repeat.
class Plane {
 public:
  Plane() = default;
  // The function runs at once, row by row, so it may refer to the caller's locals.
  template <typename Sample>
  Plane(std::size_t width, std::size_t height, Sample sample)
      : width_(static_cast<int>(width)), height_(static_cast<int>(height)) {
    for (int i = 0; i < width_ * height_; ++i) samples_.push_back(sample(i % width_, i / width_));
  }

  // Needs a plane of at least 1 by 1, as the clamp's bounds would cross on a default one.
  float at(int x, int y) const {
    return samples_[std::clamp(y, 0, height_ - 1) * width_ + std::clamp(x, 0, width_ - 1)];
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<float> samples_;
};

// Negative weights can make the sum overshoot, so it is held within the samples of positive
// weight. Weights of -0.1, 0.6, 0.6, -0.1 on 0, 100, 100, 100 give 110, held to 100. At least one
// weight must be positive, or the bounds stay crossed.
template <typename Sample>
float bounded_sum(const vl::PackedTaps& taps, std::size_t plane, int target, Sample sample_at) {
  float sum = 0, lowest = INFINITY, highest = -INFINITY;
  std::size_t position = taps.start_of(plane, target);
  for (const float weight : taps.weights_of(plane, target)) {
    // A list may reach beyond the source with weights of 0, so those samples are not read.
    const float sample = weight != 0 ? sample_at(position) : 0;
    ++position;
    sum += weight * sample;
    if (weight > 0) {
      lowest = std::min(lowest, sample);
      highest = std::max(highest, sample);
    }
  }
  return std::clamp(sum, lowest, highest);
}

Plane resample(const vl::ResamplePlan& plan, const vl::BayerPlanes& source, std::size_t plane) {
  const Plane narrowed(plan.target.width, source.height, [&](int x, int y) {
    return bounded_sum(plan.x, plane, x,
                       [&](std::size_t i) { return static_cast<float>(source.row(plane, y)[i]); });
  });
  // The pass along x keeps its fractions; rounding happens here, halves away from zero, before the
  // mix.
  return {
      plan.target.width, plan.target.height, [&](int x, int y) {
        return std::round(bounded_sum(plan.y, plane, y, [&](std::size_t i) { return narrowed.at(x, i); }));
      }};
}

Plane mix(const vl::ResamplePlan& plan, const std::array<Plane, vl::PLANE_COUNT>& planes,
          std::size_t output) {
  return {plan.target.width, plan.target.height, [&](int x, int y) {
            float sum = 0;
            for (std::size_t input = 0; input < vl::PLANE_COUNT; ++input) {
              for (int dy = -MIX_REACH; dy <= MIX_REACH; ++dy) {
                for (int dx = -MIX_REACH; dx <= MIX_REACH; ++dx) {
                  sum += plan.mix_lift.bank[vl::mix_index(output, input, dy, dx)] *
                         planes[input].at(x + dx, y + dy);
                }
              }
            }
            return sum;
          }};
}

// Steps of (1, 0) run along a row and of (0, 1) down a column; one after the other they blur in
// both directions.
Plane low_pass(const vl::ResamplePlan& plan, const Plane& plane, int step_x, int step_y) {
  return {plan.target.width, plan.target.height, [&](int x, int y) {
            float sum = 0;
            for (int i = -LIFT_REACH; i <= LIFT_REACH; ++i) {
              sum += plan.mix_lift.taps[i + LIFT_REACH] * plane.at(x + i * step_x, y + i * step_y);
            }
            return sum;
          }};
}

}  // namespace

vl::BayerPlanes resample_bayer_planes(const vl::ResamplePlan& plan, const vl::BayerPlanes& source) {
  std::array<Plane, vl::PLANE_COUNT> resampled, mixed, blurred;
  for (std::size_t plane = 0; plane < vl::PLANE_COUNT; ++plane) {
    resampled[plane] = resample(plan, source, plane);
  }
  for (std::size_t plane = 0; plane < vl::PLANE_COUNT; ++plane) {
    mixed[plane] = mix(plan, resampled, plane);
    blurred[plane] = low_pass(plan, low_pass(plan, mixed[plane], 1, 0), 0, 1);
  }
  const float beta = plan.mix_lift.beta;
  return support::make_planes(plan.target, [&](std::size_t plane, int x, int y) {
    // A beta below 0 moves a sample away from its blur: with -0.5, a mix of 100 and a blur of 80
    // give 110.
    const float lifted = (1 - beta) * mixed[plane].at(x, y) + beta * blurred[plane].at(x, y);
    // As a float INT32_MAX would round up to 2^31 and no longer fit the sample; a double holds it
    // exactly.
    return std::clamp<double>(std::round(lifted), INT32_MIN, INT32_MAX);
  });
}

}  // namespace plain
