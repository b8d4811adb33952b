// The geometry of a resize.
#pragma once

#include "planes/bayer_planes.h"

namespace vl {

// All in photosites. The coded frame is the active picture with a margin on every side; a resize scales the
// picture and keeps the margins' size.
struct ResizeGrid {
  std::size_t active_w = 0, active_h = 0;
  std::size_t margin_x = 0, margin_y = 0;
  std::size_t dst_w = 0, dst_h = 0;  // the target's active picture

  bool resamples() const { return active_w != dst_w || active_h != dst_h; }

  std::size_t coded_w() const { return dst_w + 2 * margin_x; }
  std::size_t coded_h() const { return dst_h + 2 * margin_y; }
  PlaneSize target_planes() const { return {coded_w() / 2, coded_h() / 2}; }

  // Source samples for each target sample.
  double scale_x() const { return static_cast<double>(active_w) / static_cast<double>(dst_w); }
  double scale_y() const { return static_cast<double>(active_h) / static_cast<double>(dst_h); }

  bool operator==(const ResizeGrid&) const = default;
};

}  // namespace vl
