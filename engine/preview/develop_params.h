// The colour decisions with which one picture is developed.
#pragma once

#include <algorithm>

#include "planes/bayer_planes.h"
#include "preview/camera_colour.h"
#include "preview/white_level.h"

namespace vl {

using Rgb = std::array<double, 3>;

// Code values are square roots of the light, counted from the black level in this unit.
inline constexpr double UNIT_LEVEL = 40000;

inline double linear_light(double code) {
  const double root = std::max(code - BLACK_LEVEL, 0.0) / UNIT_LEVEL;
  return root * root;
}

// The viewer's own adjustments.
struct Exposure {
  double stops = 0;        // -4 to 4
  double temperature = 0;  // -100 to 100; positive is warmer
  double tint = 0;         // -100 to 100; positive is towards magenta

  // Values beyond their ranges count as the nearest limit.
  Rgb multipliers() const;
};

struct DevelopParams {
  Rgb wb = {1, 1, 1};
  Rgb exposure = {1, 1, 1};
  double scale = 1;  // of the source format's linear light
  Matrix3 matrix{};  // camera RGB to the output gamut
  std::int32_t white = NOMINAL_WHITE;
  LogType log = LogType::NLog;  // of the output

  // The ceiling of every channel before exposure: where the first one clips, so highlights stay neutral.
  double clip() const { return scale * linear_light(white) * std::ranges::min(wb); }
};

// Without the camera's colour, the frame is taken to average to grey and the format's usual matrix is used.
DevelopParams preview_colour_setup(const BayerPlanes& frame, const std::optional<CameraColour>& colour,
                                   LogType source, LogType output);

// The members "log" and "camera_wb" after a leading comma.
std::string look_json_suffix(const DevelopParams& params);

}  // namespace vl
