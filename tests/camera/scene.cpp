/*
 * Turns the light that Landscape computes for each point into pictures. scene_picture returns
 * those colours as they are, while film_scene passes them through a sensor: sensitivities weighs
 * them into one squared level per photosite, and its square root, with noise added, becomes the
 * sample. Both build the same Landscape from scene, size and frame, so at equal sizes their points
 * correspond.
 */
#include "camera/scene.h"

#include <algorithm>
#include <cmath>

#include "base/parallel.h"
#include "camera/landscape.h"

namespace camera {
namespace {

using Matrix = std::array<double, 9>;

constexpr Matrix REC709_TO_XYZ = {0.4123908, 0.3575843, 0.1804808, 0.2126390, 0.7151687,
                                  0.0721923, 0.0193308, 0.1191948, 0.9505322};
constexpr double UNIT_LEVEL = 40000;

// Shot noise grows with the square root of the light, as the samples do, so in samples it is the same
// everywhere: this share of the range from black to white.
constexpr float NOISE_SHARE = 0.000105f;

// The adjugate over the determinant. Indices wrap around modulo 3, which gives the cofactors their
// signs, and `row` and `column` are swapped to transpose them. The matrix must be invertible, as a
// zero determinant is not caught.
Matrix inverse(const Matrix& m) {
  const auto at = [&](std::size_t row, std::size_t column) { return m[row % 3 * 3 + column % 3]; };
  Matrix result;
  for (std::size_t i = 0; i < result.size(); ++i) {
    const std::size_t row = i % 3, column = i / 3;
    result[i] =
        at(row + 1, column + 1) * at(row + 2, column + 2) - at(row + 1, column + 2) * at(row + 2, column + 1);
  }
  const double determinant = m[0] * result[0] + m[1] * result[3] + m[2] * result[6];
  for (double& value : result) value /= determinant;
  return result;
}

// For the red, green and blue photosites: the squared level above black that each primary gives.
std::array<Rgb, 3> sensitivities(const Sensor& sensor) {
  const Matrix from_xyz = inverse(sensor.matrix);
  const double gains[] = {sensor.gain_r, 1, sensor.gain_b};
  std::array<Rgb, 3> result;
  for (std::size_t channel = 0; channel < 3; ++channel) {
    for (std::size_t primary = 0; primary < 3; ++primary) {
      double response = 0;
      for (std::size_t i = 0; i < 3; ++i)
        response += from_xyz[3 * channel + i] * REC709_TO_XYZ[3 * i + primary];
      // Dividing by the gain undoes the white balance. Levels are squared because samples follow
      // the root of light: with a gain of 1 and a scale of 7.5, a response of 0.3 gives
      // 64,000,000, whose root is 8000 above black.
      result[channel][primary] =
          static_cast<float>(response * UNIT_LEVEL * UNIT_LEVEL / (gains[channel] * sensor.scale));
    }
  }
  return result;
}

}  // namespace

vl::BayerPlanes film_scene(const Scene& scene, const Sensor& sensor, std::size_t width, std::size_t height,
                           std::size_t frame) {
  const Landscape landscape(scene, width, height, frame);
  const std::array<Rgb, 3> filters = sensitivities(sensor);
  const auto range = static_cast<float>(sensor.white - vl::BLACK_LEVEL);
  const float noise = scene.noise * NOISE_SHARE * range;
  // Mixing in the frame number gives each frame its own grain, yet the same scene and frame repeat
  // it exactly.
  const std::uint32_t noise_seed = hash(static_cast<std::uint32_t>(frame), 0, scene.seed);

  vl::BayerPlanes planes({width / 2, height / 2});
  // Each call writes only its own row's samples, and the grain depends on position alone, so
  // neither the number of threads nor their order changes the result.
  vl::parallel_for(height, vl::default_thread_count(), [&](std::size_t y, std::size_t) {
    for (std::size_t x = 0; x < width; ++x) {
      const Rgb light = landscape.colour_at(x, y);
      // The sum is 0 for red, 1 for both greens and 2 for blue. The plane index below keeps the
      // two greens apart.
      const Rgb& filter = filters[x % 2 + y % 2];
      const float signal = filter[0] * light[0] + filter[1] * light[1] + filter[2] * light[2];
      const float grain =
          normal(hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), noise_seed));
      // Only the top is capped after the noise, so a dark sample may fall below the black level
      // but none exceeds `sensor.white`.
      const float level = std::min(std::sqrt(std::max(signal, 0.0f)) + noise * grain, range);
      planes.row(x % 2 + 2 * (y % 2), y / 2)[x / 2] =
          vl::BLACK_LEVEL + static_cast<std::int32_t>(level + 0.5f);
    }
  });
  return planes;
}

std::vector<Rgb> scene_picture(const Scene& scene, std::size_t width, std::size_t height, std::size_t frame) {
  const Landscape landscape(scene, width, height, frame);
  std::vector<Rgb> picture(width * height);
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = landscape.colour_at(i % width, i / width);
  return picture;
}

}  // namespace camera
