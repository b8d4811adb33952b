// The work on rows that developing and denoising are made of: sharing them out, and their vector kernels.
#pragma once

#include "base/parallel.h"
#include "preview/develop_params.h"

namespace vl {

// Calls work(top, bottom) for bands that together cover `height` rows, on all cores.
template <typename Work>
void for_each_band(std::size_t height, Work work) {
  constexpr std::size_t BAND = 32;
  parallel_for((height + BAND - 1) / BAND, default_thread_count(),
               [&](std::size_t band, auto) { work(band * BAND, std::min((band + 1) * BAND, height)); });
}

// Turns the camera's red, green and blue code values, in place, into linear light in the output's gamut.
void develop_light(const DevelopParams& params, const std::array<std::span<double>, 3>& channels);

// A row of a plane between the rows above and below it.
using RowTriple = std::array<const std::int32_t*, 3>;

// The 3 × 3 means of the middle row, its edges repeated. `scratch` holds two more values than `means`.
void box_means(const RowTriple& rows, float* scratch, std::span<float> means);

// A weighted mean in the making.
struct BlendRow {
  std::span<float> sums, weights;
};

// Adds the values: fully where `means` is within `sigma` of `own_means`, fading out towards twice that.
void blend_in(const std::int32_t* values, const float* means, const float* own_means, float sigma,
              BlendRow blend);
// Rounds halves away from zero.
void finish_blend(BlendRow blend, std::int32_t* values);

}  // namespace vl
