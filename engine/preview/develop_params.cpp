/*
 * Works out the numbers that turn a camera's code values into a picture: white balance, light
 * scale, colour matrix and the viewer's exposure. A frame with its camera's colour takes gains and
 * matrix from that; one without has its gains measured from the planes and a fixed matrix for its
 * log type. preview_colour_setup leaves exposure and white at their defaults, so callers set both
 * before developing.
 */
#include "preview/develop_params.h"

#include <fmt/core.h>

#include "preview/sampling.h"

namespace vl {
namespace {

struct FormatColour {
  double scale;
  Matrix3 camera_to_xyz;  // for frames without the camera's own; takes camera white to D65
  Matrix3 xyz_to_gamut;
};

constexpr FormatColour NLOG_COLOUR = {
    7.5,
    {0.605607, 0.38127, -0.036421, 0.228239, 1.04834, -0.276578, 0.006258, -0.173072, 1.255871},
    {1.7166512, -0.3556708, -0.2533663, -0.6666844, 1.6164812, 0.0157685, 0.0176399, -0.0427706, 0.9421031}};

constexpr FormatColour LOG3G10_COLOUR = {
    5.052,
    {0.58139, 0.24466, 0.1244, 0.20404, 0.95687, -0.16091, -0.04636, -0.34857, 1.48398},
    {1.412807, -0.177522, -0.15177, -0.486203, 1.290696, 0.1574, -0.037139, 0.286376, 0.68768}};

const FormatColour& colour_of(LogType log) { return log == LogType::NLog ? NLOG_COLOUR : LOG3G10_COLOUR; }

Matrix3 multiply(const Matrix3& left, const Matrix3& right) {
  Matrix3 product{};
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      for (std::size_t i = 0; i < 3; ++i) {
        product[3 * row + column] += left[3 * row + i] * right[3 * i + column];
      }
    }
  }
  return product;
}

// Averages light, not codes: codes are square roots, so the square of their mean would fall short.
// An empty plane gives 0.
double mean_light(std::span<const std::int32_t> plane) {
  constexpr std::size_t SAMPLES = 200000;
  const std::size_t step = line_step(plane.size(), SAMPLES);
  double sum = 0, count = 0;
  for (std::size_t i = 0; i < plane.size(); i += step, ++count) sum += linear_light(plane[i]);
  return sum / std::max(count, 1.0);
}

Rgb grey_world_gains(const BayerPlanes& frame) {
  const auto& [red, green1, green2, blue] = frame.planes;
  const double green = (mean_light(green1) + mean_light(green2)) / 2;
  // Means of 0.05 for green and 0.02 for red give a red gain of 2.5; a red mean of 0.01 would give
  // 5 and is held to 4. A channel that is practically black keeps gain 1 instead of dividing by
  // almost nothing.
  const auto gain = [&](double mean) { return mean > 1e-9 ? std::clamp(green / mean, 0.25, 4.0) : 1; };
  return {gain(mean_light(red)), 1, gain(mean_light(blue))};
}

}  // namespace

Rgb Exposure::multipliers() const {
  const double gain = std::exp2(std::clamp(stops, -4.0, 4.0));
  const double warmth = std::clamp(temperature, -100.0, 100.0), magenta = std::clamp(tint, -100.0, 100.0);
  // The three exponents cancel out, so temperature and tint shift the balance without changing the
  // product of the gains. A temperature of 100 gives red 1.41 and blue 0.71; a tint of 100 gives
  // red and blue 1.12 and green 0.79.
  return {gain * std::exp2(warmth / 200 + magenta / 600), gain * std::exp2(-magenta / 300),
          gain * std::exp2(magenta / 600 - warmth / 200)};
}

DevelopParams preview_colour_setup(const BayerPlanes& frame, const std::optional<CameraColour>& colour,
                                   LogType source, LogType output) {
  const FormatColour& format = colour_of(source);
  // The right-hand matrix acts first: camera to XYZ by the source's matrix, then XYZ to the
  // output's gamut. The scale follows the source, because it belongs to the light before the
  // matrix.
  return {.wb = colour ? Rgb{colour->gain_r, 1, colour->gain_b} : grey_world_gains(frame),
          .scale = format.scale,
          .matrix = multiply(colour_of(output).xyz_to_gamut, colour ? colour->matrix : format.camera_to_xyz),
          .log = output};
}

std::string look_json_suffix(const DevelopParams& params) {
  return fmt::format(R"(,"log":"{}","camera_wb":[{:.4f},{:.4f}])",
                     params.log == LogType::NLog ? "nlog" : "r3d", params.wb[0], params.wb[2]);
}

}  // namespace vl
