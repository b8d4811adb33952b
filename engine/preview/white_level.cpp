/*
 * Estimates the code value at which a frame clips by looking for small blocks that are bright and
 * almost without variation. The meter takes rows in order from the top, gathers the levels of
 * sampled blocks from every plane, and accepts their median only if enough of them agree.
 * clip_level and clip_threshold turn the estimate, or its absence, into a usable value.
 */
#include "preview/white_level.h"

#include <limits>

#include "preview/sampling.h"

namespace vl {
namespace {

constexpr std::size_t BLOCK = 4;
constexpr double BLOCKS_SAMPLED = 60000;  // of each plane
constexpr double BRIGHT_MEAN = 15000;
constexpr double FLAT_VARIANCE = 1600;
constexpr std::size_t LEAST_BLOCKS = 8;
constexpr std::int32_t AGREEMENT = 150;
constexpr std::int32_t CLIP_MARGIN = 300;

// The mean of the block at `corner`, when it is bright and flat.
std::optional<std::int32_t> clipped_block_level(const std::int32_t* corner, std::size_t stride) {
  const auto mean_of = [&](auto value) {
    // Sums in the type that `value` returns: 64-bit integers for the mean, doubles for the
    // squares.
    decltype(value(0)) sum = 0;
    for (std::size_t y = 0; y < BLOCK; ++y) {
      for (std::size_t x = 0; x < BLOCK; ++x) sum += value(corner[y * stride + x]);
    }
    return static_cast<double>(sum) / (BLOCK * BLOCK);
  };
  const double mean = mean_of([](std::int64_t value) { return value; });
  if (mean <= BRIGHT_MEAN) return std::nullopt;
  // The variance is the mean square less the squared mean; its limit of 1600 equals a standard
  // deviation of 40 code values.
  if (mean_of([](double value) { return value * value; }) - mean * mean >= FLAT_VARIANCE) return std::nullopt;
  return static_cast<std::int32_t>(std::lround(mean));
}

}  // namespace

// A plane of 4000 × 3000 has 750000 blocks. That is 12.5 times the wanted number, whose root
// rounds up to a step of 4, so every fourth block along both axes is examined, about 47000.
WhiteLevelMeter::WhiteLevelMeter(PlaneSize size)
    : step_(grid_step(size.width / BLOCK * (size.height / BLOCK), BLOCKS_SAMPLED)) {
  if (size.width >= 2 * BLOCK && size.height >= 2 * BLOCK) blocks_.reshape({size.width, BLOCK});
}

void WhiteLevelMeter::add_row(const PlaneRows& rows) {
  const std::size_t y = rows_added_++ % (step_ * BLOCK);
  // With a step of 4, rows 0 to 3 of every 16 are kept and the other twelve passed over.
  if (y >= blocks_.height) return;
  for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
    std::ranges::copy(rows[plane], blocks_.row(plane, y).begin());
    // The blocks are complete only once their fourth row has been copied.
    if (y + 1 < BLOCK) continue;
    for (std::size_t x = 0; x + BLOCK <= blocks_.width; x += step_ * BLOCK) {
      if (const auto level = clipped_block_level(&blocks_.planes[plane][x], blocks_.width)) {
        levels_.push_back(*level);
      }
    }
  }
}

std::optional<std::int32_t> WhiteLevelMeter::estimate() {
  if (levels_.size() < LEAST_BLOCKS) return std::nullopt;
  const std::int32_t white = median(levels_);
  const std::size_t agreeing =
      std::ranges::count_if(levels_, [&](std::int32_t level) { return std::abs(level - white) < AGREEMENT; });
  // At least half must lie less than 150 from the median: of 9 levels, 5. Bright flat areas of
  // differing brightness thus give no estimate.
  return 2 * agreeing >= levels_.size() ? std::optional(white) : std::nullopt;
}

std::optional<std::int32_t> estimate_white_level(const BayerPlanes& frame) {
  WhiteLevelMeter meter(frame.size());
  for (std::size_t y = 0; y < frame.height; ++y) meter.add_row(frame.rows(y));
  return meter.estimate();
}

std::int32_t clip_level(const BayerPlanes& frame, std::optional<std::int32_t> estimate) {
  if (estimate) return *estimate;
  // Without an estimate the result starts at the nominal white and only rises, to the brightest
  // value sampled.
  std::int32_t brightest = NOMINAL_WHITE;
  for (const auto& plane : frame.planes) {
    const std::size_t step = line_step(plane.size(), STATISTIC_SAMPLES);
    for (std::size_t i = 0; i < plane.size(); i += step) brightest = std::max(brightest, plane[i]);
  }
  return brightest;
}

std::int32_t clip_threshold(std::optional<std::int32_t> estimate) {
  // An estimate of 15500 gives 15200, which leaves room for noise below the clipping level.
  // Without one, no value can exceed the threshold.
  return estimate ? *estimate - CLIP_MARGIN : std::numeric_limits<std::int32_t>::max();
}

}  // namespace vl
