// Compares a re-encoded frame with its source, on the green of each colour cell: how much fine detail
// survived, in which directions, whether the error forms streaks, and whether the shadows changed colour.
#pragma once

#include <optional>

#include "plan/metric_rows.h"

namespace vl {

// What is needed of a source frame, worked out once for any number of measurements.
class FidelityReference {
 public:
  // Reads the frame up to three times, each from a new `source_rows()`: decoding again costs less than the
  // memory for whole frames.
  FidelityReference(PlaneSize size, const std::function<RowSource()>& source_rows);

  // Takes every row of `decoded`. The score is all zero when the sizes differ, or when the source is too
  // small or too clipped to judge.
  FidelityScore measure(PlaneSize size, const RowSource& decoded) const;

 private:
  std::optional<std::int32_t> read_green_and_white(const RowSource& source);
  void mask_border();
  void mask_clipped(const RowSource& source, std::int32_t threshold);
  bool assign_regions();
  double shadow_noise() const;
  RegionScore region_score(const RegionSums& sums, Region region) const;
  double shadow_tint(const ChromaSums& decoded) const;

  const float* green_row(std::size_t y) const { return &green_[y * size_.width]; }
  std::array<const float*, 3> green_rows_around(std::size_t y) const {
    return {green_row(y - 1), green_row(y), green_row(y + 1)};
  }
  RegionRow region_row(std::size_t y) const { return {&regions_[y * size_.width], size_.width}; }

  PlaneSize size_;
  bool measurable_ = false;
  Buffer<float> green_;
  Bytes regions_;
  RegionCounts counts_{};
  double noise_ = 0;
  ChromaSums shadow_chroma_;
};

}  // namespace vl
