#include "preview/denoise.h"

#include "base/parallel.h"
#include "preview/sampling.h"

namespace vl {
namespace {

using Plane = std::span<const std::int32_t>;

// The median distance between two samples of a normal distribution, in standard deviations.
constexpr float MEDIAN_GRADIENT_PER_SIGMA = 0.953887f;
constexpr float LEAST_SIGMA = 0.5f;

float plane_sigma(Plane plane, std::size_t width) {
  const std::size_t step = line_step(plane.size(), 400000);
  std::vector<std::int64_t> gradients;
  for (std::size_t i = 0; i + 1 < plane.size(); i += step) {
    if ((i + 1) % width != 0) gradients.push_back(std::abs(std::int64_t{plane[i + 1]} - plane[i]));
  }
  return std::max(static_cast<float>(median(gradients)) / MEDIAN_GRADIENT_PER_SIGMA, LEAST_SIGMA);
}

// Filters planes a row at a time, so that its sums stay in the cache.
class RowFilter {
 public:
  explicit RowFilter(std::size_t width)
      : width_(width), columns_(width + 2), own_means_(width), means_(width), sums_(width), weights_(width) {}

  void start(Plane plane, std::size_t y) {
    y_ = y;
    box_means(plane, own_means_);
    std::ranges::copy(plane.subspan(y * width_, width_), sums_.begin());
    std::ranges::fill(weights_, 1.0f);
  }

  // A neighbour counts fully where it changed by up to `sigma`, and fades out towards twice that.
  void add(Plane neighbour, float sigma) {
    box_means(neighbour, means_);
    const std::int32_t* values = &neighbour[y_ * width_];
    for (std::size_t x = 0; x < width_; ++x) {
      const float change = std::abs(means_[x] - own_means_[x]);
      const float weight = std::clamp((2 * sigma - change) / sigma, 0.0f, 1.0f);
      sums_[x] += weight * static_cast<float>(values[x]);
      weights_[x] += weight;
    }
  }

  void finish(std::span<std::int32_t> plane) const {
    std::int32_t* out = &plane[y_ * width_];
    for (std::size_t x = 0; x < width_; ++x)
      out[x] = static_cast<std::int32_t>(std::lround(sums_[x] / weights_[x]));
  }

 private:
  // The row's 3 × 3 means, with the plane's edges repeated.
  void box_means(Plane plane, std::vector<float>& means) {
    const std::int32_t* row = &plane[y_ * width_];
    const std::int32_t* above = y_ > 0 ? row - width_ : row;
    const std::int32_t* below = (y_ + 1) * width_ < plane.size() ? row + width_ : row;
    for (std::size_t x = 0; x < width_; ++x) {
      columns_[x + 1] =
          static_cast<float>(above[x]) + static_cast<float>(row[x]) + static_cast<float>(below[x]);
    }
    columns_.front() = columns_[1];
    columns_.back() = columns_[width_];
    for (std::size_t x = 0; x < width_; ++x) means[x] = (columns_[x] + columns_[x + 1] + columns_[x + 2]) / 9;
  }

  std::size_t width_, y_ = 0;
  std::vector<float> columns_, own_means_, means_, sums_, weights_;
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
  constexpr std::size_t BANDS_PER_PLANE = 8;
  result.reshape(frame.size());
  parallel_for(sigmas.size() * BANDS_PER_PLANE, default_thread_count(), [&](std::size_t task, auto) {
    const std::size_t plane = task / BANDS_PER_PLANE, band = task % BANDS_PER_PLANE;
    RowFilter filter(frame.width);
    for (std::size_t y = band * frame.height / BANDS_PER_PLANE;
         y < (band + 1) * frame.height / BANDS_PER_PLANE; ++y) {
      filter.start(frame.planes[plane], y);
      for (const BayerPlanes& neighbour : neighbours) {
        if (neighbour.size() == frame.size()) {
          filter.add(neighbour.planes[plane], sigmas[plane]);
        }
      }
      filter.finish(result.planes[plane]);
    }
  });
}

}  // namespace vl
