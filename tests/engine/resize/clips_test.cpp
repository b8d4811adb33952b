// Resizing and changing the file type as a user does it, judged by the pictures in the new clip.
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "camera/clip.h"
#include "movie/samples.h"
#include "planes/plain_planes.h"
#include "planes/plane_decoder.h"
#include "planes/remap.h"
#include "support/process.h"

namespace vl {
namespace {

using support::Words;

// Position 1 is the end of the clip, which in a clip of one frame is that frame.
BayerPlanes last_picture(const Path& clip) {
  return decode_bayer_planes(codestream_of(read_frame_at_position(clip, 1)));
}

// Gives one figure for the four planes together. The size is taken from a, and at() throws where a
// plane of b is shorter.
double rms_difference(const BayerPlanes& a, const BayerPlanes& b) {
  double squares = 0;
  for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
    for (std::size_t i = 0; i < a.planes[plane].size(); ++i) {
      squares += std::pow(a.planes[plane][i] - b.planes[plane].at(i), 2);
    }
  }
  return std::sqrt(squares / static_cast<double>(PLANE_COUNT * a.width * a.height));
}

// The chart's patches are small and all differ, so this fails on a shift, on swapped planes and on a wrong
// level.
void expect_same_chart(const BayerPlanes& picture, const BayerPlanes& expected, double tolerance) {
  for (const camera::Patch& patch : camera::chart_patches()) {
    for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
      // A patch's place does not depend on the picture's size: the same x and y serve planes of
      // 1512 by 851 and of 480 by 270.
      const auto level = [&](const BayerPlanes& planes) {
        return support::mean_around(planes, plane, patch.x, patch.y, camera::PATCH_WIDTH,
                                    camera::PATCH_HEIGHT);
      };
      EXPECT_NEAR(level(picture), level(expected), tolerance) << patch.name << ", plane " << plane;
    }
  }
}

class Clips : public testing::Test {
 protected:
  // The command, the two paths and the quantisation go in front of the caller's options. A failed
  // run is reported with its error output, but the test goes on with the path.
  Path convert(const Path& source, const char* name, Words options, const Words& environment = {}) {
    options.insert(options.begin(), {"convert", source, folder / name, "--qp", "3", "--rp", "12"});
    const support::Outcome outcome = support::run_engine(options, environment);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return folder / name;
  }

  // The framework builds a new fixture for each test, so both tests can write their own a.NEV.
  support::TempDir folder;
};

TEST_F(Clips, AResizedClipShowsTheSamePicture) {
  const Path source = camera::write_clip(folder / "a.NEV", {.width = 3024, .height = 1702, .frames = 1});
  BayerPlanes original = last_picture(source);

  const BayerPlanes small = last_picture(convert(source, "small.NEV", {"--resize", "960", "540"}));
  EXPECT_EQ(small.size(), (PlaneSize{480, 270}));
  expect_same_chart(small, original, 30);

  const BayerPlanes large = last_picture(
      convert(source, "large.R3D", {"--resize", "2016", "1136", "--codec", "NR3D", "--tags", "r3d"}));
  EXPECT_EQ(large.size(), (PlaneSize{1008, 568}));
  // The change of type multiplies the levels by sqrt(2), so the expected picture needs the same
  // gain. This works in place and has to follow the comparison with the small clip, which keeps
  // the old levels.
  support::remap_bayer_planes(gain_remap_tables({.gain = std::numbers::sqrt2}), original);
  expect_same_chart(large, original, 10);
}

TEST_F(Clips, BothRoadsOfATypeChangeMoveTheLevelsAlikeAndBack) {
  constexpr double QUANTISATION = 8;  // the coarsest step at Q3
  const Path source = camera::write_clip(folder / "a.NEV", {.width = 640, .height = 362, .frames = 2});
  const BayerPlanes original = last_picture(source);
  // A copy takes the gain, because the untouched original is needed for the way back.
  BayerPlanes moved = original;
  support::remap_bayer_planes(gain_remap_tables({.gain = std::numbers::sqrt2}), moved);

  const Words to_r3d = {"--codec", "NR3D", "--tags", "r3d"};
  const Path by_coefficients = convert(source, "coefficients.R3D", to_r3d);
  const Path by_pixels = convert(source, "pixels.R3D", to_r3d, {"VL_NO_COEFF_CONVERT=1"});
  EXPECT_LT(rms_difference(last_picture(by_coefficients), moved), QUANTISATION);
  EXPECT_LT(rms_difference(last_picture(by_pixels), moved), QUANTISATION);
  // Without some difference, both clips could have come by the same road, and the comparison would
  // say nothing about the other one.
  EXPECT_GT(rms_difference(last_picture(by_pixels), last_picture(by_coefficients)), 0);

  const Path back = convert(by_coefficients, "back.NEV", {"--codec", "NRAW", "--tags", "nev"});
  // This clip has been quantised once more and its levels moved up and down again, yet it must
  // stay within the same step.
  EXPECT_LT(rms_difference(last_picture(back), original), QUANTISATION);
}

}  // namespace
}  // namespace vl
