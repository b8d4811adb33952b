// From Bayer planes to a picture file: cropping, developing, denoising.
#include <gmock/gmock.h>

#include <cmath>

#include "codec/frames.h"
#include "preview/denoise.h"
#include "preview/develop.h"
#include "preview/planes.h"
#include "support/files.h"

namespace vl {
namespace {

using support::flat_planes;
using support::make_planes;
using support::random_planes;

TEST(CropWindow, StaysInsideTheFrameWhateverIsAsked) {
  BayerPlanes six_k;
  six_k.width = 3024;
  six_k.height = 1701;
  // The first two numbers place the window as a fraction of the room it leaves: at 1 the second
  // row starts at 3402 - 851 = 2551. By default the window is a quarter of the frame, 6048 / 4 =
  // 1512 wide, and central at (6048 - 1512) / 2 = 2268. Values out of range, NaN included, still
  // give a window inside the frame.
  const std::pair<CropSettings, std::array<std::size_t, 4>> cases[] = {
      {{}, {2268, 1276, 1512, 851}},
      {{0, 1}, {0, 2551, 1512, 851}},
      {{0.5, 0.5, 0.001, 100}, {2994, 1697, 60, 9}},
      {{-3, 7, 5, 0}, {0, 0, 6048, 3402}},
      {{1, 0, 0.25, -2}, {4536, 0, 1512, 9}},
      {{NAN, INFINITY, NAN, NAN}, {0, 3393, 16, 9}},
  };
  for (const auto& [crop, expected] : cases) {
    const auto [x, y, width, height] = crop_window(six_k, crop);
    EXPECT_EQ((std::array{x, y, width, height}), expected);
  }
  // This frame is 4 photosites wide, less than the smallest window above, so the frame's own width
  // wins.
  EXPECT_EQ(crop_window(flat_planes({2, 2}, {}), {}).width, 4u);
}

TEST(CropStatistics, CountClippedValuesAndMeasureNoiseInTheRest) {
  // The greens are clipped in the first 12 columns, and differ by 100 in the others.
  const auto frame = make_planes({32, 8}, [](int plane, int x, int) {
    if (plane == PLANE_R || plane == PLANE_B) return 0;
    return x < 12 ? 19700 : 100 * plane;
  });
  const CropWindow left_half = {0, 0, 32, 16};
  // The window covers 16 columns of each plane, and 12 of them are clipped in the two greens: 12 /
  // 16 * 2 / 4 = 37.5 %.
  const CropStatistics nraw = crop_clip_noise(frame, left_half, 20000, LogType::NLog);
  EXPECT_EQ(nraw.clipped, 37.5);
  // The usual factor from a median to a standard deviation applies to the green difference: 100 *
  // 1.4826 / sqrt(2) = 104.836. Log3G10 divides by a further sqrt(2), hence 74.13 below.
  EXPECT_NEAR(nraw.noise, 104.836, 0.001);
  EXPECT_NEAR(crop_clip_noise(frame, left_half, 20000, LogType::Log3G10).noise, 74.13, 0.001);
  EXPECT_EQ(crop_clip_noise(frame, left_half, std::nullopt, LogType::NLog).clipped, 0);
}

TEST(Bmp, IsBottomUpWithPaddedRows) {
  const support::TempDir folder;
  BmpPicture picture;
  for (const std::size_t width : {9, 1}) {  // the second must not show what the first left
    picture.resize(width, 2);
    for (const std::size_t y : {0, 1}) std::ranges::fill(picture.row(y), y + 1);
    picture.write(folder / "a.bmp");
  }
  // A pixel of 3 bytes is padded to 4, so two rows take 8 and the file 54 + 8 = 62 bytes. Row 1,
  // the twos, comes before row 0.
  const Bytes expected = {'B', 'M', 62, 0, 0, 0, 0, 0,  0, 0, 54, 0, 0, 0, 40, 0, 0, 0,  1,  0, 0,
                          0,   2,   0,  0, 0, 1, 0, 24, 0, 0, 0,  0, 0, 8, 0,  0, 0, 19, 11, 0, 0,
                          19,  11,  0,  0, 0, 0, 0, 0,  0, 0, 0,  0, 2, 2, 2,  0, 1, 1,  1,  0};
  EXPECT_EQ(read_file(folder / "a.bmp"), expected);
}

// One photosite developed in the plainest way, as blue, green, red.
std::array<std::uint8_t, 3> develop_plainly(const BayerPlanes& frame, int x, int y,
                                            const DevelopParams& params) {
  Rgb sums{}, weights{}, light;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      // Clamping repeats the frame's edge. No channel is left without weight, even in a corner: at
      // (0, 0) blue still gets (1, 1).
      const int column = std::clamp<int>(x + dx, 0, 2 * frame.width - 1);
      const int row = std::clamp<int>(y + dy, 0, 2 * frame.height - 1);
      // The sum is 0 at red, 1 at both greens and 2 at blue, which is also the index in Rgb.
      const int channel = column % 2 + row % 2;
      // Neighbours of the photosite's own channel weigh 0, so that channel keeps its own value and
      // the 4 cancels out. At a red photosite green is the mean of the four sides and blue that of
      // the four corners.
      const int weight = dx == 0 && dy == 0 ? 4 : channel != x % 2 + y % 2;
      sums[channel] += weight * frame.row(2 * (row % 2) + column % 2, row / 2)[column / 2];
      weights[channel] += weight;
    }
  }
  for (int c = 0; c < 3; ++c) {
    // The limit comes after the white balance and before the exposure, so clipped channels meet at
    // one level before the exposure scales them.
    light[c] = std::min(params.wb[c] * params.scale * linear_light(sums[c] / weights[c]), params.clip());
    light[c] *= params.exposure[c];
  }
  const auto byte = [&](const double* row) {
    return encode_log(params.log, row[0] * light[0] + row[1] * light[1] + row[2] * light[2]);
  };
  return {byte(&params.matrix[6]), byte(&params.matrix[3]), byte(&params.matrix[0])};
}

TEST(Develop, GivesThePlainDefinitionsPixels) {
  const BayerPlanes frame = random_planes({45, 23}, -17000, 22000);
  // An out_width of 0, or one above the window's, keeps the window's size. Otherwise the height
  // follows in proportion, 46 * 37 / 90 = 18.9 giving 19, and is at least 1.
  const struct {
    CropWindow window;
    std::size_t out_width, width, height;
    LogType log;
  } cases[] = {{{0, 0, 90, 46}, 0, 90, 46, LogType::NLog},
               {{0, 0, 90, 46}, 37, 37, 19, LogType::Log3G10},
               {{33, 7, 57, 39}, 4000, 57, 39, LogType::Log3G10},
               {{5, 3, 80, 9}, 1, 1, 1, LogType::NLog}};
  support::for_each_vector_target([&](const std::string& target) {
    for (const auto& [window, out_width, width, height, log] : cases) {
      DevelopParams params = preview_colour_setup(frame, std::nullopt, log, log);
      params.wb = {1.9, 1, 1.4};
      params.white = 18000;
      params.exposure = Exposure{-1, 30, -20}.multipliers();
      BmpPicture picture;
      render_crop_image(frame, window, params, out_width, picture);
      ASSERT_EQ(std::pair(picture.width(), picture.height()), std::pair(width, height));
      for (std::size_t i = 0; i < height; ++i) {
        for (std::size_t j = 0; j < width; ++j) {
          // A pixel shows the photosite under its centre, without averaging: at 37 wide, pixel 0
          // falls on 90 / 37 * 0.5 = 1.2, so on column 1.
          const int x = window.x + static_cast<int>(1.0 * window.width / width * (j + 0.5));
          const int y = window.y + static_cast<int>(1.0 * window.height / height * (i + 0.5));
          ASSERT_THAT(develop_plainly(frame, x, y, params),
                      testing::ElementsAreArray(&picture.row(i)[3 * j], 3))
              << target << ", width " << width << ", pixel " << j << ", " << i;
        }
      }
    }
  });
}

TEST(Develop, KeepsAVerticalEdgeStraight) {
  // With the two greens in each other's place, it would turn into a zip.
  const auto frame =
      make_planes({8, 8}, [](int plane, int x, int) { return 2 * x + plane % 2 < 7 ? -10000 : 0; });
  BmpPicture picture;
  const DevelopParams only_green = {.matrix = {0, 1, 0, 0, 1, 0, 0, 1, 0}};
  render_crop_image(frame, {0, 0, 16, 16}, only_green, 0, picture);
  // Columns up to 6 are dark. In row 4, pixel 6 is red with one bright green out of four, and
  // pixel 7 is a bright green itself. In row 5 a dark green stands against three bright ones out
  // of four.
  for (const std::size_t y : {4, 5}) EXPECT_LT(picture.row(y)[3 * 6], picture.row(y)[3 * 7]);
}

TEST(Denoise, EstimatesEachPlanesNoiseWithinRows) {
  // Rows lie far apart, so a difference taken across a row's end would show in so narrow a frame.
  const auto frame = make_planes({2, 8}, [](int plane, int x, int y) { return 1000 * y + 10 * plane * x; });
  // In plane p neighbours differ by 10 * p, and 0.953887 is 0.6745 * sqrt(2), the median distance
  // of two normal values of deviation 1. Plane 0 has no differences and gets the floor of 0.5.
  EXPECT_THAT(estimate_noise_sigmas(frame),
              testing::ElementsAre(0.5f, 10 / 0.953887f, 20 / 0.953887f, 30 / 0.953887f));
}

TEST(Denoise, WeighsANeighbourByHowMuchItChanged) {
  // Against a threshold of 100 the planes change by: less, exactly that, one and a half times, twice.
  const std::vector neighbours = {flat_planes({37, 5}, {-51, 100, 150, 200}), flat_planes({36, 5}, {})};
  support::for_each_vector_target([&](const std::string& target) {
    BayerPlanes result;
    // The second neighbour is a column narrower and must be left out: its zeros would pull the
    // first level to -51 / 3 = -17.
    denoise_frame(flat_planes({37, 5}, {}), neighbours, {100, 100, 100, 100}, result);
    // Up to the threshold a neighbour weighs as much as the frame, then less, down to 0 at twice
    // the threshold. At one and a half it weighs 0.5: 150 * 0.5 / 1.5 = 50.
    EXPECT_EQ(result, flat_planes({37, 5}, {-26, 50, 50, 0})) << target;
  });
}

TEST(Denoise, KeepsTheFrameAroundWhatMoved) {
  const auto near = [](int x, int y, int reach) {
    return (x <= reach && y <= reach) || (std::abs(x - 20) <= reach && std::abs(y - 9) <= reach) ||
           (x >= 36 - reach && y >= 18 - reach);
  };
  const std::vector neighbours = {
      make_planes({37, 19}, [&](int, int x, int y) { return near(x, y, 0) ? 9000 : 8; })};
  BayerPlanes result;
  denoise_frame(flat_planes({37, 19}, {}), neighbours, {10, 10, 10, 10}, result);
  // A moved sample also keeps the frame in the 3 by 3 samples around it. Elsewhere the change of 8
  // is below the threshold of 10 and gives (0 + 8) / 2 = 4.
  EXPECT_EQ(result, make_planes({37, 19}, [&](int, int x, int y) { return near(x, y, 1) ? 0 : 4; }));
}

}  // namespace
}  // namespace vl
