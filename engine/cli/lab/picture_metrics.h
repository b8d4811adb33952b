// How a re-encoded picture differs from its reference, in stops of the level above black.
#pragma once

#include <string>
#include <string_view>

#include "planes/bayer_planes.h"

namespace vl {

// The region of interest: the plane samples with x0 <= x < x1 and y0 <= y < y1.
struct Roi {
  std::size_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool holds(std::size_t x, std::size_t y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  Roi clamped_to(std::size_t right, std::size_t bottom) const;
};

// From "x0,y0,x1,y1".
Roi parse_roi(std::string_view text);

// All but the streaks leave out the planes' outermost samples.
struct PictureMetrics {
  double rms_log = 0, roi_rms_log = 0;
  double roi_detail = 0;    // the ratio of fine-detail energy: 1 when the detail survives
  double roi_streak = 0;    // how far stretches of a row stand out from the rows beside them
  double roi_rg_drift = 0;  // the relative change of red against green
};

// `roi` lies inside the planes. Fails when their sizes differ.
PictureMetrics measure_pictures(const BayerPlanes& reference, const BayerPlanes& test, const Roi& roi);

// The JSON members from "bytes" to "roi_streak", without braces.
std::string metrics_members(std::size_t bytes, const PictureMetrics& metrics);
// The same for a decoded frame whose codestream has `bytes` bytes, and any region.
std::string compare_frames(const BayerPlanes& reference, const BayerPlanes& test, std::size_t bytes,
                           const Roi& roi);

}  // namespace vl
