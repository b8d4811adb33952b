#include "plan/metric_rows.h"

namespace vl {

void mix_greens(const PlaneRows& rows, float* green) {
  const std::int32_t *first = rows[PLANE_G1].data(), *second = rows[PLANE_G2].data();
  for (std::size_t x = 0, width = rows[PLANE_G1].size(); x < width; ++x) {
    green[x] = (static_cast<float>(first[x]) + static_cast<float>(second[x])) * 0.5f;
  }
}

void box_mean_row(const std::array<const float*, 3>& rows, std::span<float> means) {
  const auto [above, here, below] = rows;
  for (std::size_t x = 1; x + 1 < means.size(); ++x) {
    const auto across = [x](const float* row) { return (row[x - 1] + row[x] + row[x + 1]) / 3; };
    means[x] = (across(above) + across(here) + across(below)) / 3;
  }
}

void add_shadow_chroma(const PlaneRows& rows, const std::uint8_t* regions, ChromaSums& sums) {
  ChromaSums row;
  for (std::size_t x = 0; x < rows[PLANE_R].size(); ++x) {
    const std::int64_t in_shadow = regions[x] == SHADOWS ? -1 : 0;
    const std::int64_t greens = std::int64_t{rows[PLANE_G1][x]} + rows[PLANE_G2][x];
    row.red += (2 * std::int64_t{rows[PLANE_R][x]} - greens) & in_shadow;
    row.blue += (2 * std::int64_t{rows[PLANE_B][x]} - greens) & in_shadow;
  }
  sums.red += row.red;
  sums.blue += row.blue;
}

void add_metric_sums(const MetricRows& rows, std::size_t begin, std::size_t end, FrameSums& sums) {
  const auto add = [](GainSums& gain, float source, float decoded) {
    gain.cross += decoded * source;
    gain.source += source * source;
  };
  const auto& [source, decoded, errors, errors_2_below, errors_4_below, regions] = rows;
  for (std::size_t x = begin; x < end; ++x) {
    RegionSums& region = sums[regions[x]];
    add(region.detail, source.here[x] - source.mean[x], decoded.here[x] - decoded.mean[x]);
    add(region.dx, source.here[x + 1] - source.here[x], decoded.here[x + 1] - decoded.here[x]);
    add(region.dy, source.below[x] - source.here[x], decoded.below[x] - decoded.here[x]);
    const double error = errors[x];
    region.error += error * error;
    region.streaks[0] += error * errors[x + 2];
    region.streaks[1] += error * errors[x + 4];
    region.streaks[2] += error * errors_2_below[x];
    region.streaks[3] += error * errors_4_below[x];
  }
}

}  // namespace vl
