// Vector kernels on one row of pixels: the loops on which the fidelity metrics spend their time.
#pragma once

#include "plan/score.h"
#include "planes/bayer_planes.h"

namespace vl {

// A Region for each pixel, or UNUSABLE for one that is clipped, next to a clipped one, or in the border.
using RegionRow = std::span<const std::uint8_t>;
inline constexpr std::uint8_t UNUSABLE = REGION_COUNT;

// Kernels that pick from a row may write this many elements beyond the row's length.
inline constexpr std::size_t PICK_SLACK = 16;

using RegionCounts = std::array<std::uint64_t, REGION_COUNT>;

// Of red and of blue above green.
struct ChromaSums {
  double red = 0, blue = 0;
};

// The sums from which the least-squares gain of decoded values against source values follows.
struct GainSums {
  double cross = 0, source = 0;

  void operator+=(const GainSums& more) {
    cross += more.cross;
    source += more.source;
  }
  double gain() const { return source > 0 ? cross / source : 1; }
};

struct RegionSums {
  GainSums detail, dx, dy;
  double error = 0;
  // The error times the error 2 and 4 pixels to the right, then 2 and 4 pixels below.
  std::array<double, 4> streaks{};
};

// The greens of one frame around the row being measured.
struct GreenRows {
  const float *mean, *here, *below;
};

struct MetricRows {
  GreenRows source, decoded;
  const float *error, *error_2_below, *error_4_below;
  RegionRow regions;  // ends 4 pixels before the other rows do
};

void mix_greens(const PlaneRows& rows, float* green);
void subtract_rows(const float* from, const float* taken, std::span<float> difference);
// The 3 × 3 means of the middle row, but for its first and last pixel.
void box_mean_row(const std::array<const float*, 3>& rows, std::span<float> means);

// These two list columns from left to right, and return how many.
std::size_t find_clipped(const PlaneRows& rows, std::int32_t threshold, std::int32_t* columns);
std::size_t find_shadows(RegionRow regions, std::int32_t* columns);

// Gives each usable pixel the region of its mean, by the means at which mids and highlights begin.
void classify_row(const float* means, float mids, float highlights, std::span<std::uint8_t> regions,
                  RegionCounts& counts);

void add_shadow_chroma(const PlaneRows& rows, RegionRow regions, ChromaSums& sums);
void add_region_sums(const MetricRows& rows, Region region, RegionSums& sums);

}  // namespace vl
