// The loops over one row of pixels on which the fidelity metrics spend their time.
#pragma once

#include "plan/score.h"
#include "planes/bayer_planes.h"

namespace vl {

// In a row of regions: a pixel that is clipped, next to a clipped one, or in the border.
inline constexpr std::uint8_t UNUSABLE = REGION_COUNT;

// Twice the sums of red and of blue above green, which makes them whole numbers.
struct ChromaSums {
  std::int64_t red = 0, blue = 0;
};

// The sums from which the least-squares gain of decoded values against source values follows.
struct GainSums {
  double cross = 0, source = 0;

  double gain() const { return source > 0 ? cross / source : 1; }
};

struct RegionSums {
  GainSums detail, dx, dy;
  double error = 0;
  // The error times the error 2 and 4 pixels to the right, then 2 and 4 pixels below.
  std::array<double, 4> streaks{};
};

// One more than there are regions: the last takes whatever is added for unusable pixels.
using FrameSums = std::array<RegionSums, REGION_COUNT + 1>;

// The greens of one frame around the row being measured.
struct GreenRows {
  const float *mean, *here, *below;
};

struct MetricRows {
  GreenRows source, decoded;
  const float *error, *error_2_below, *error_4_below;
  const std::uint8_t* regions;
};

void mix_greens(const PlaneRows& rows, float* green);
// The 3 × 3 means of the middle row, but for its first and last pixel.
void box_mean_row(const std::array<const float*, 3>& rows, std::span<float> means);
void add_shadow_chroma(const PlaneRows& rows, const std::uint8_t* regions, ChromaSums& sums);
// Adds the pixels from `begin` up to `end`, and reads up to 4 beyond.
void add_metric_sums(const MetricRows& rows, std::size_t begin, std::size_t end, FrameSums& sums);

}  // namespace vl
