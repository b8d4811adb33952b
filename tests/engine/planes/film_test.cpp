// Other tests judge pictures and sizes by the synthetic camera, so it has to keep its word.
#include "camera/film.h"

#include <gtest/gtest.h>

#include "planes/plain_planes.h"
#include "planes/plane_decoder.h"

namespace camera {
namespace {

// Develops the patch's mean levels to light: each level above black is squared, then scaled by its
// channel's gain and by the second row of the sensor's matrix, which gives luminance.
double luminance_of(const Patch& patch, const vl::BayerPlanes& planes, const Sensor& sensor) {
  // Has to stay in the order red, green, blue, because the weight pointer moves along the matrix
  // row with it.
  const std::pair<std::size_t, double> channels[] = {
      {vl::PLANE_R, sensor.gain_r}, {vl::PLANE_G1, 1}, {vl::PLANE_B, sensor.gain_b}};
  const double* weight = &sensor.matrix[3];
  double luminance = 0;
  for (const auto& [plane, gain] : channels) {
    const double level = support::mean_around(planes, plane, patch.x, patch.y, PATCH_WIDTH, PATCH_HEIGHT);
    luminance += *weight++ * gain * sensor.scale * std::pow((level - vl::BLACK_LEVEL) / 40000, 2);
  }
  return luminance;
}

TEST(Film, MeetsItsBitRateAndDevelopsToTheChart) {
  for (const auto& [sensor, rate] : {std::pair{NRAW_SENSOR, HIGH_RATE}, {R3D_SENSOR, NORMAL_RATE}}) {
    const std::size_t target = frame_bytes(960, 540, rate);
    const vl::Bytes codestream = film_codestream({}, sensor, 960, 540, 0, target);
    // The camera may miss its size by one percent at most.
    EXPECT_NEAR(codestream.size(), target, target / 100);

    const vl::BayerPlanes planes = vl::decode_bayer_planes(codestream);
    for (const Patch& patch : chart_patches()) {
      // The usual luminance weights for linear red, green and blue. They add up to 1, so a grey
      // patch of 0.18 expects 0.18 and may be off by 0.0054.
      const double expected = 0.2126 * patch.colour[0] + 0.7152 * patch.colour[1] + 0.0722 * patch.colour[2];
      EXPECT_NEAR(luminance_of(patch, planes, sensor), expected, 0.03 * expected) << patch.name;
    }
  }
}

}  // namespace
}  // namespace camera
