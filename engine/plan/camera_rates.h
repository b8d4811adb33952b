// The camera's own bit rates, and the size levels that are defined by them.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "base/file.h"

namespace vl {

struct ProbeLevel {
  std::string_view name;
  double ratio;  // source size / output size, for a clip whose rate gives no camera_level_ratio
};

inline constexpr std::array<ProbeLevel, 4> PROBE_LEVELS = {
    {{"fine", 1.5}, {"detail", 1.97}, {"compact", 3.0}, {"max", 4.0}}};

// The camera's picture sizes: 6K, 4K, and the 4K crop that also records at high speed.
enum class ResolutionClass { SixK, FourK, Cropped };

// In Mbit/s.
struct CameraBitrate {
  double high = 0, normal = 0;
};

// How a clip was recorded. All zero for a clip that cannot be summarised.
struct ClipRate {
  ResolutionClass resolution = ResolutionClass::Cropped;
  double fps = 0;
  std::optional<double> mbps;
};

ResolutionClass resolution_class(std::uint64_t active_width);
ClipRate read_clip_rate(const Path& clip);

// From the nearest frame rate that the camera offers, scaled when that is more than 1 % off.
std::optional<CameraBitrate> camera_bitrate(ResolutionClass resolution, double fps);

// The ratio that brings the clip down to the named level, at 4K rates when `as_4k` is set. Nothing for an
// unknown name, an unknown rate, or a clip that is already at the camera's Normal level.
std::optional<double> camera_level_ratio(const ClipRate& clip, std::string_view level, bool as_4k);

// Whether the clip was recorded at the camera's Normal level or below.
bool is_normal_source(const ClipRate& clip);

}  // namespace vl
