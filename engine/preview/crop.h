// The part of a frame that a picture shows, and what can be said about its raw values.
#pragma once

#include <optional>

#include "planes/bayer_planes.h"
#include "preview/log_curve.h"

namespace vl {

// As fractions of the frame. Any values will do: the window is kept inside the frame.
struct CropSettings {
  double centre_x = 0.5, centre_y = 0.5;
  double width = 0.25;
  double aspect = 16.0 / 9;
};

// In photosites.
struct CropWindow {
  std::size_t x = 0, y = 0, width = 0, height = 0;
};

struct CropStatistics {
  double clipped = 0;  // percent of the values
  double noise = 0;    // in N-RAW code values, so that the two formats compare
};

// `value` rounded, halves away from zero, and kept within the bounds. NaN counts as too small.
std::size_t round_within(double value, std::size_t least, std::size_t most);

CropWindow crop_window(const BayerPlanes& frame, const CropSettings& crop);

// `white` is the frame's estimated white level.
CropStatistics crop_clip_noise(const BayerPlanes& frame, const CropWindow& window,
                               std::optional<std::int32_t> white, LogType source);

}  // namespace vl
