// The code value at which a frame's highlights clip.
#pragma once

#include <cstdint>
#include <optional>

#include "planes/bayer_planes.h"

namespace vl {

// The white level that is assumed when a frame holds nothing brighter.
inline constexpr std::int32_t NOMINAL_WHITE = 32768;

// The level on which the frame's bright, flat blocks agree. Nothing when there are few, or they disagree.
std::optional<std::int32_t> estimate_white_level(const BayerPlanes& frame);

// The frame's `estimate`; without one, about its brightest value and at least NOMINAL_WHITE.
std::int32_t clip_level(const BayerPlanes& frame, std::optional<std::int32_t> estimate);

// Values from here up count as clipped. Without an estimate, none does.
std::int32_t clip_threshold(std::optional<std::int32_t> estimate);

}  // namespace vl
