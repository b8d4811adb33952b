// What the synthetic camera films: a mountain lake with a balloon drifting over it and a colour chart on
// the shore. It has gradients, hard edges, fine texture, a clipped highlight and motion, at any size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "planes/bayer_planes.h"

namespace camera {

// Linear light with the Rec.709 primaries; 0.18 is middle grey.
using Rgb = std::array<float, 3>;

enum class Light { Sunset, Noon, Morning, Night };

struct Scene {
  Light light = Light::Sunset;
  std::uint32_t seed = 0;  // shapes the mountains, trees and clouds, and draws the noise
  float texture = 1;       // strength of the fine detail on every surface; 0 is smooth
  float noise = 1;         // strength of the sensor's noise; 0 is none
  float motion = 1;        // speed of the balloon, clouds and ripples; 0 stands still
};

// How light becomes samples. A clip develops to the scene's colours when it records these values.
struct Sensor {
  double gain_r, gain_b;         // white balance
  std::array<double, 9> matrix;  // balanced camera RGB to CIE XYZ, row-major
  double scale;                  // the light at a sample 40000 above black
  std::int32_t white;            // the level at which the sensor clips
};

inline constexpr Sensor NRAW_SENSOR{
    1.875,
    1.5,
    {0.605607, 0.38127, -0.036421, 0.228239, 1.04834, -0.276578, 0.006258, -0.173072, 1.255871},
    7.5,
    15200};
inline constexpr Sensor R3D_SENSOR{
    1.875,
    1.5,
    {0.58139, 0.24466, 0.1244, 0.20404, 0.95687, -0.16091, -0.04636, -0.34857, 1.48398},
    5.052,
    28306};

// A flat field of the chart: the same colour, at the same place, in every scene and frame.
struct Patch {
  std::string_view name;
  Rgb colour;
  float x, y;  // its centre, as fractions of the frame's width and height
};
// Six by three: natural colours, primaries and secondaries, then greys from white to black.
const std::vector<Patch>& chart_patches();
// A patch's width and height, as fractions of the frame's.
inline constexpr float PATCH_WIDTH = 0.027f, PATCH_HEIGHT = 0.048f;

// One frame as the sensor records it. Width and height are in photosites, and even.
vl::BayerPlanes film_scene(const Scene& scene, const Sensor& sensor, std::size_t width, std::size_t height,
                           std::size_t frame);

// The same frame without a sensor, row-major: for embedded previews, and to judge developed pictures by.
std::vector<Rgb> scene_picture(const Scene& scene, std::size_t width, std::size_t height, std::size_t frame);

}  // namespace camera
