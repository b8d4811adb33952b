/*
 * Compares the streaming resampler with the plain definition and with pictures whose outcome is
 * known. The helpers plan for a grid and a source size, start the resampler on the source's rows
 * and pull target rows until the frame is full. Environment variables switch the mix or the lift
 * off within a scope, which shows what each of them adds. Against the definition samples must be
 * equal, while the tests of false colour set a bound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "codec/frames.h"
#include "planes/plain_planes.h"
#include "resize/plain_resample.h"
#include "resize/plane_resampler.h"
#include "support/environment.h"

namespace vl {
namespace {

using support::largest_difference;
using support::make_planes;
using support::ScopedVariable;

// Active size comes first and target size last: 504 / 336 is a scale of 1.5, and 504 / 160 one of
// 3.15.
constexpr ResizeGrid TO_4K{504, 504, 0, 0, 336, 336}, TO_HD{504, 504, 0, 0, 160, 160};

// The margin lies on both sides, so a plane has half of active plus two margins: (450 + 2 * 2) / 2
// = 227 samples.
PlaneSize source_of(const ResizeGrid& grid) {
  return {grid.active_w / 2 + grid.margin_x, grid.active_h / 2 + grid.margin_y};
}

// A resampler can be started again with another plan. The start has to precede the first row, and
// the clock stays in scope until the last one is drawn.
BayerPlanes resample(PlaneResampler& resampler, const ResamplePlan& plan, const BayerPlanes& source) {
  StageClock clock;
  resampler.start(plan, source.row_source(), clock);
  BayerPlanes target;
  target.fill_from(plan.target, [&] { return resampler.next_row(); });
  return target;
}

BayerPlanes resample(const ResizeGrid& grid, const BayerPlanes& source) {
  PlaneResampler resampler;
  return resample(resampler, plan_resample(grid, source.size()), source);
}

// The variable holds while the plan is made as well as while the rows are drawn.
BayerPlanes resample_without_mix(const ResizeGrid& grid, const BayerPlanes& source) {
  const ScopedVariable mix("VL_DS_MIX", "0");
  return resample(grid, source);
}

TEST(PlaneResampler, EveryVectorTargetEqualsTheDefinition) {
  const std::pair<ResizeGrid, std::int32_t> cases[] = {
      {{450, 210, 2, 2, 300, 140}, 40'000},    // one family
      {{630, 378, 40, 28, 200, 120}, 40'000},  // the other, with lists beyond the source
      {{302, 134, 1, 0, 134, 128}, 40'000},    // both, and a scale for each axis
      {{200, 400, 0, 0, 2, 4}, 40'000},        // a single column
      {{150, 66, 0, 0, 100, 44}, 3},           // many exact halves
      {{60, 30, 0, 0, 58, 28}, INT32_MAX},     // saturation
  };
  PlaneResampler resampler;  // one for all, as a worker keeps it
  // Sizes go up and down between the cases, so leftovers of a wider frame would show in a later
  // one.
  for (const auto& example : cases) {
    const BayerPlanes source = support::random_planes(source_of(example.first), example.second);
    const ResamplePlan plan = plan_resample(example.first, source.size());
    const BayerPlanes expected = plain::resample_bayer_planes(plan, source);
    support::for_each_vector_target([&](const std::string& target) {
      EXPECT_EQ(largest_difference(resample(resampler, plan, source), expected), 0)
          << example.first.active_w << " wide on " << target;
    });
  }
}

TEST(PlaneResampler, FlatPlanesKeepTheirLevelsButForTheLift) {
  // The lift raises a flat level by about one part in ten thousand: 40000 becomes 40004, while
  // 1000 gains 0.1 and rounds back. Levels this far apart also show that the mix leaks nothing
  // from plane to plane.
  constexpr std::int32_t LEVELS[] = {40000, BLACK_LEVEL, 0, 1000}, LIFTED[] = {40004, -16443, 0, 1000};
  for (const ResizeGrid& grid : {TO_4K, TO_HD}) {
    const BayerPlanes source =
        make_planes(source_of(grid), [&](auto plane, auto...) { return LEVELS[plane]; });
    const BayerPlanes lifted =
        make_planes(grid.target_planes(), [&](auto plane, auto...) { return LIFTED[plane]; });
    EXPECT_EQ(largest_difference(resample(grid, source), lifted), 0);
  }
}

TEST(PlaneResampler, EdgesOvershootOnlyByTheLift) {
  const BayerPlanes squares =
      make_planes(source_of(TO_4K), [](auto, auto x, auto y) { return (x / 20 + y / 20) % 2 * 10'000; });
  EXPECT_GT(std::ranges::max(resample_without_mix(TO_4K, squares).planes[PLANE_R]), 10'000);
  // Set after the first check, which needs the lift. From here on the sums held within their
  // samples must give exactly 0 and 10000.
  const ScopedVariable lift("VL_DS_LIFT", "0");
  const auto [lowest, highest] = std::ranges::minmax(resample_without_mix(TO_4K, squares).planes[PLANE_R]);
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 10'000);
}

// The root mean square, over the picture, of what the mix does to red and to blue against green.
double colour_added_by_mix(const ResizeGrid& grid, const BayerPlanes& source) {
  const BayerPlanes mixed = resample(grid, source), unmixed = resample_without_mix(grid, source);
  const std::size_t count = mixed.width * mixed.height;
  double squares = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto change = [&](std::size_t plane) { return mixed.planes[plane][i] - unmixed.planes[plane][i]; };
    // What the mix does to all planes alike is brightness and cancels out: 10 more everywhere
    // gives 0, and 10 more in red alone gives sqrt(100 / 2) = 7.07.
    const double green = (change(PLANE_G1) + change(PLANE_G2)) / 2.0;
    squares += std::pow(change(PLANE_R) - green, 2) + std::pow(change(PLANE_B) - green, 2);
  }
  return std::sqrt(squares / (2.0 * static_cast<double>(count)));
}

TEST(PlaneResampler, TheMixAddsNoVisibleFalseColour) {
  constexpr double CONTRAST = 10'000;
  // The squared distance of a photosite from the centre.
  const auto radius2 = [](std::size_t plane, std::size_t x, std::size_t y) {
    // Counted in photosites: plane % 2 is the column and plane / 2 the row within a cell of 2 by
    // 2, and 252 is the middle of 504.
    return std::pow(2.0 * x + plane % 2 - 252, 2) + std::pow(2.0 * y + plane / 2 - 252, 2);
  };
  // Grey rings that reach the planes' Nyquist frequency at the sides.
  const BayerPlanes zone_plate = make_planes(source_of(TO_4K), [&](auto plane, auto x, auto y) {
    // At radius r the phase grows by r * pi / 504 per photosite. At 252 that is pi / 2, so a cycle
    // takes four photosites, or two samples of a plane.
    return CONTRAST / 2 * std::cos(radius2(plane, x, y) * std::numbers::pi / (4 * 252));
  });
  // A red disc on blue.
  const BayerPlanes disc = make_planes(source_of(TO_4K), [&](auto plane, auto x, auto y) {
    // The greens are 0 throughout, so the rim is an edge of colour without any green to follow.
    return plane == (radius2(plane, x, y) < 150 * 150 ? PLANE_R : PLANE_B) ? CONTRAST : 0;
  });
  for (const ResizeGrid& grid : {TO_4K, TO_HD}) {
    EXPECT_LT(colour_added_by_mix(grid, zone_plate), 0.02 * CONTRAST) << grid.dst_w;
    EXPECT_LT(colour_added_by_mix(grid, disc), 0.02 * CONTRAST) << grid.dst_w;
  }
  const BayerPlanes stripes =
      make_planes(source_of(TO_4K), [&](auto, auto x, auto) { return x / 7 % 2 * CONTRAST; });
  // The four planes hold the same numbers here, so the bound is 1 level in place of 200.
  EXPECT_LT(colour_added_by_mix(TO_4K, stripes), 1);
}

}  // namespace
}  // namespace vl
