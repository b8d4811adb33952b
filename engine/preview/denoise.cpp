/*
 * Estimates each plane's noise, then blends every row of a frame with the same row of its
 * neighbours in time. Callers pass the sigmas from estimate_noise_sigmas() to denoise_frame(),
 * which hands bands of rows to a RowFilter. The filter compares 3 × 3 means rather than single
 * samples and adds up weighted sums before writing the row.
 */
#include "preview/denoise.h"

#include "base/parallel.h"
#include "preview/picture_rows.h"
#include "preview/sampling.h"

namespace vl {
namespace {

// The median distance between two samples of a normal distribution, in standard deviations.
constexpr float MEDIAN_GRADIENT_PER_SIGMA = 0.953887f;
// Keeps sigma above zero when the median gradient is 0, as in a flat plane.
constexpr float LEAST_SIGMA = 0.5f;

float plane_sigma(std::span<const std::int32_t> plane, std::size_t width) {
  const std::size_t step = line_step(plane.size(), STATISTIC_SAMPLES);
  std::vector<std::int64_t> gradients;
  for (std::size_t i = 0; i + 1 < plane.size(); i += step) {
    // Skips pairs that straddle two rows: at width 4, samples 3 and 4 are not neighbours in the
    // picture.
    if ((i + 1) % width != 0) gradients.push_back(std::abs(std::int64_t{plane[i + 1]} - plane[i]));
  }
  return std::max(static_cast<float>(median(gradients)) / MEDIAN_GRADIENT_PER_SIGMA, LEAST_SIGMA);
}

// The first and last rows stand in for the missing rows beyond them.
RowTriple rows_around(const BayerPlanes& frame, std::size_t plane, std::size_t y) {
  return {frame.row(plane, y - (y > 0)).data(), frame.row(plane, y).data(),
          frame.row(plane, std::min(y + 1, frame.height - 1)).data()};
}

// Filters a row at a time, so that its sums stay in the cache.
class RowFilter {
 public:
  RowFilter(const BayerPlanes& frame, std::span<const BayerPlanes> neighbours)
      : frame_(frame), neighbours_(neighbours) {}

  void filter(std::size_t plane, std::size_t y, float sigma, std::int32_t* out) {
    box_means(rows_around(frame_, plane, y), scratch_.data(), own_means_);
    std::ranges::fill(sums_, 0.0f);
    std::ranges::fill(weights_, 0.0f);
    // The frame goes in first, compared with its own means, so its samples contribute even without
    // a usable neighbour.
    blend_in(frame_.row(plane, y).data(), own_means_.data(), own_means_.data(), sigma, {sums_, weights_});
    for (const BayerPlanes& neighbour : neighbours_) {
      if (neighbour.size() != frame_.size()) continue;
      box_means(rows_around(neighbour, plane, y), scratch_.data(), means_);
      blend_in(neighbour.row(plane, y).data(), means_.data(), own_means_.data(), sigma, {sums_, weights_});
    }
    finish_blend({sums_, weights_}, out);
  }

 private:
  using Row = std::vector<float>;

  const BayerPlanes& frame_;
  std::span<const BayerPlanes> neighbours_;
  Row scratch_ = Row(frame_.width + 2);
  Row own_means_ = Row(frame_.width), means_ = own_means_, sums_ = own_means_, weights_ = own_means_;
};

}  // namespace

NoiseSigmas estimate_noise_sigmas(const BayerPlanes& frame) {
  NoiseSigmas sigmas;
  parallel_for(sigmas.size(), default_thread_count(), [&](std::size_t plane, auto) {
    sigmas[plane] = plane_sigma(frame.planes[plane], frame.width);
  });
  return sigmas;
}

void denoise_frame(const BayerPlanes& frame, std::span<const BayerPlanes> neighbours,
                   const NoiseSigmas& sigmas, BayerPlanes& result) {
  // `result` must be neither the frame nor a neighbour, because filtering a row still reads the
  // rows above and below it.
  result.reshape(frame.size());
  for_each_band(frame.height, [&](std::size_t top, std::size_t bottom) {
    // Each call overwrites the filter's working rows, so every band has a filter of its own.
    RowFilter filter(frame, neighbours);
    for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
      for (std::size_t y = top; y < bottom; ++y) {
        filter.filter(plane, y, sigmas[plane], result.row(plane, y).data());
      }
    }
  });
}

}  // namespace vl
