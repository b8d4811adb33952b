/*
 * Places a crop window in the frame and measures clipping and noise inside it. Settings are
 * fractions of the frame, and crop_window() turns them into photosites, with round_within()
 * forcing each result into range. crop_clip_noise() halves those to index the four planes, then
 * samples a grid of cells.
 */
#include "preview/crop.h"

#include <numbers>

#include "preview/sampling.h"
#include "preview/white_level.h"

namespace vl {
namespace {

constexpr std::size_t LEAST_WIDTH = 16, LEAST_HEIGHT = 9;
// A normal distribution's standard deviation, in median absolute deviations.
constexpr double SIGMA_PER_MEDIAN = 1.4826;

std::size_t window_start(double centre, std::size_t size, std::size_t frame_size) {
  return round_within(centre * static_cast<double>(frame_size) - static_cast<double>(size) / 2, 0,
                      frame_size - size);
}

}  // namespace

// std::fmax drops a NaN in favour of the lower bound. The upper bound is applied last and wins if
// the two conflict, as in a frame narrower than LEAST_WIDTH.
std::size_t round_within(double value, std::size_t least, std::size_t most) {
  const double raised = std::fmax(std::round(value), static_cast<double>(least));
  return static_cast<std::size_t>(std::min(raised, static_cast<double>(most)));
}

CropWindow crop_window(const BayerPlanes& frame, const CropSettings& crop) {
  const std::size_t frame_width = 2 * frame.width, frame_height = 2 * frame.height;
  const std::size_t width = round_within(std::clamp(crop.width, 0.01, 1.0) * static_cast<double>(frame_width),
                                         LEAST_WIDTH, frame_width);
  // The height follows the rounded width: 2000 photosites at 16:9 give 1125. Where the frame is
  // too low for that, the aspect gives way.
  const std::size_t height =
      round_within(static_cast<double>(width) / crop.aspect, LEAST_HEIGHT, frame_height);
  return {window_start(crop.centre_x, width, frame_width), window_start(crop.centre_y, height, frame_height),
          width, height};
}

CropStatistics crop_clip_noise(const BayerPlanes& frame, const CropWindow& window,
                               std::optional<std::int32_t> white, LogType source) {
  const auto& [red, green1, green2, blue] = frame.planes;
  const std::size_t left = window.x / 2, top = window.y / 2;
  const std::size_t width = window.width / 2, height = window.height / 2;
  const std::size_t step = grid_step(width * height, STATISTIC_SAMPLES);
  const std::int32_t threshold = clip_threshold(white);

  std::size_t values = 0, clipped = 0;
  std::vector<std::int64_t> green_differences;
  for (std::size_t y = top; y < top + height; y += step) {
    for (std::size_t x = left; x < left + width; x += step) {
      const std::size_t i = y * frame.width + x;
      for (const auto& plane : frame.planes) clipped += plane[i] >= threshold;
      values += frame.planes.size();
      // Two clipped greens would differ by little or nothing and make the noise look too low, so
      // such cells are left out.
      if (green1[i] < threshold && green2[i] < threshold) {
        green_differences.push_back(std::abs(std::int64_t{green1[i]} - green2[i]));
      }
    }
  }

  // A difference carries the noise of two photosites, and R3D NE records the same light √2 higher.
  double noise = static_cast<double>(median(green_differences)) * SIGMA_PER_MEDIAN / std::numbers::sqrt2;
  // A median difference of 10 gives 10.48 above, and 7.41 after this step.
  if (source == LogType::Log3G10) noise /= std::numbers::sqrt2;
  return {100 * static_cast<double>(clipped) / static_cast<double>(std::max<std::size_t>(values, 1)), noise};
}

}  // namespace vl
