/*
 * Holds the row kernels, written once and compiled by Highway for several vector targets, and the
 * plain functions that pick a version for the running processor. develop_light goes from code
 * values to output light in one pass. A blend takes several steps: box_means gives smoothed rows
 * to compare, blend_in adds weighted values to running totals, and finish_blend divides them.
 */
#include "preview/picture_rows.h"

#undef HWY_TARGET_INCLUDE
// Has to name this very file, because foreach_target.h includes it again for each target.
#define HWY_TARGET_INCLUDE "preview/picture_rows.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

#include "planes/lanes-inl.h"

HWY_BEFORE_NAMESPACE();
namespace vl::HWY_NAMESPACE {

using std::int32_t;
using std::size_t;

void develop_light(const DevelopParams& params, const std::array<std::span<double>, 3>& channels) {
  for_each_vector<double>(channels[0].size(), [=, clip = params.clip()](auto d, size_t x) HWY_ATTR {
    const auto light = [&](size_t c) HWY_ATTR {
      const auto level = hn::ZeroIfNegative(hn::LoadU(d, channels[c].data() + x) - hn::Set(d, BLACK_LEVEL));
      const auto root = level / hn::Set(d, UNIT_LEVEL);
      const auto balanced = hn::Set(d, params.wb[c] * params.scale) * (root * root);
      // The ceiling comes after the gains and before the exposure. With gains of 2, 1 and 1.5,
      // fully clipped channels reach 2, 1 and 1.5 times the scaled white light and are all cut to
      // 1 times, so they stay equal until the exposure scales them.
      return hn::Min(balanced, hn::Set(d, clip)) * hn::Set(d, params.exposure[c]);
    };
    // All three channels are read before any is stored, since the results overwrite the inputs.
    const auto red = light(0), green = light(1), blue = light(2);
    for (size_t c = 0; c < 3; ++c) {
      const double* row = &params.matrix[3 * c];
      const auto mixed = hn::Set(d, row[0]) * red + hn::Set(d, row[1]) * green + hn::Set(d, row[2]) * blue;
      hn::StoreU(mixed, d, channels[c].data() + x);
    }
  });
}

// Samples are small enough for floats to add nine of them exactly, in any order.
void box_means(const RowTriple& rows, float* scratch, std::span<float> means) {
  // Adding columns first and then three neighbouring column sums takes four additions a pixel
  // instead of eight.
  const size_t width = means.size();
  for_each_vector<float>(width, [=](auto d, size_t x) HWY_ATTR {
    const auto column =
        load_floats(d, rows[0] + x) + load_floats(d, rows[1] + x) + load_floats(d, rows[2] + x);
    hn::StoreU(column, d, scratch + x + 1);
  });
  // Column sums lie one place to the right to leave room for the edges. For a width of 4 they fill
  // scratch[1] to scratch[4], and these copies into 0 and 5 repeat the outer columns.
  scratch[0] = scratch[1];
  scratch[width + 1] = scratch[width];
  for_each_vector<float>(width, [=](auto d, size_t x) HWY_ATTR {
    const auto sum =
        hn::LoadU(d, scratch + x) + hn::LoadU(d, scratch + x + 1) + hn::LoadU(d, scratch + x + 2);
    hn::StoreU(sum / hn::Set(d, 9), d, means.data() + x);
  });
}

void blend_in(const int32_t* values, const float* means, const float* own_means, float sigma,
              BlendRow blend) {
  for_each_vector<float>(blend.sums.size(), [=](auto d, size_t x) HWY_ATTR {
    const auto change = hn::Abs(hn::LoadU(d, means + x) - hn::LoadU(d, own_means + x));
    // With a sigma of 10, a change of 5 gives 1.5, cut to full weight 1; a change of 15 gives 0.5,
    // and from 20 on the value is left out. Sigma divides here, so it has to be above zero.
    const auto weight =
        hn::Clamp((hn::Set(d, 2 * sigma) - change) / hn::Set(d, sigma), hn::Zero(d), hn::Set(d, 1));
    float *sums = blend.sums.data() + x, *weights = blend.weights.data() + x;
    hn::StoreU(hn::LoadU(d, sums) + weight * load_floats(d, values + x), d, sums);
    hn::StoreU(hn::LoadU(d, weights) + weight, d, weights);
  });
}

void finish_blend(BlendRow blend, int32_t* values) {
  for_each_vector<float>(blend.sums.size(), [=](auto d, size_t x) HWY_ATTR {
    const hn::RebindToSigned<decltype(d)> di;
    // Every weight must be above zero by now. Blending in a row whose `means` are also its
    // `own_means` ensures that, as its change is 0 and its weight 1.
    const auto mean = hn::LoadU(d, blend.sums.data() + x) / hn::LoadU(d, blend.weights.data() + x);
    hn::StoreU(hn::ConvertTo(di, round_half_away(mean)), di, values + x);
  });
}

}  // namespace vl::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace vl {

// Each export builds the table of one kernel's compiled versions, from which the functions below
// choose at run time.
HWY_EXPORT(develop_light);
HWY_EXPORT(box_means);
HWY_EXPORT(blend_in);
HWY_EXPORT(finish_blend);

void develop_light(const DevelopParams& params, const std::array<std::span<double>, 3>& channels) {
  HWY_DYNAMIC_DISPATCH(develop_light)(params, channels);
}

void box_means(const RowTriple& rows, float* scratch, std::span<float> means) {
  HWY_DYNAMIC_DISPATCH(box_means)(rows, scratch, means);
}

void blend_in(const std::int32_t* values, const float* means, const float* own_means, float sigma,
              BlendRow blend) {
  HWY_DYNAMIC_DISPATCH(blend_in)(values, means, own_means, sigma, blend);
}

void finish_blend(BlendRow blend, std::int32_t* values) { HWY_DYNAMIC_DISPATCH(finish_blend)(blend, values); }

}  // namespace vl
#endif
