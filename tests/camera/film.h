// Records pictures as the camera does: transformed, and quantised precinct by precinct to meet a bit rate.
#pragma once

#include "camera/codestream.h"
#include "camera/scene.h"

namespace camera {

// Bits for each photosite: 6048 x 3402 at 23.976 frames a second then takes 1520 and 780 Mbit/s.
inline constexpr double HIGH_RATE = 3.081, NORMAL_RATE = 1.581;

// Below 4K a frame gets more than `rate`: the same scene is denser there, and should be coded as finely.
std::size_t frame_bytes(std::size_t width, std::size_t height, double rate);

// The planes must have the format's size. The result is within about a hundredth of `target_bytes`, or
// shorter when even the finest setting needs less.
vl::Bytes record_planes(const vl::BayerPlanes& planes, const Format& format, std::size_t target_bytes,
                        const Syntax& syntax = {}, std::uint32_t seed = 1);

// One frame of the scene in the camera's usual format.
vl::Bytes film_codestream(const Scene& scene, const Sensor& sensor, std::size_t width, std::size_t height,
                          std::size_t frame, std::size_t target_bytes);

}  // namespace camera
