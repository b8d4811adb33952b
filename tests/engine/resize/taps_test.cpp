/*
 * Checks the resampling tables by their numeric properties (sums, centroids, ranges) and a few
 * fixed values. The tests on lists build a grid, ask a generator for weights and reduce them with
 * two small helpers, a plain sum and a first moment. No test depends on another; the one that sets
 * an environment variable does so through a scoped object.
 */
#include "resize/taps.h"

#include <gmock/gmock.h>

#include <numeric>

#include "resize/mix_lift.h"
#include "support/environment.h"

namespace vl {
namespace {

using testing::ElementsAre;

template <typename Values>
double sum_of(const Values& values) {
  // The start value 0.0 makes the sum run in double even over float weights; an integer 0 would
  // truncate at every step.
  return std::accumulate(values.begin(), values.end(), 0.0);
}

// The moment is not divided by the total weight, so it is a centroid only for lists that sum to
// one.
double centroid_of(const TapList& list) {
  double moment = 0;
  for (std::size_t i = 0; i < list.weights.size(); ++i) moment += list.weights[i] * (list.start + i);
  return moment;
}

TEST(KernelFamily, RowsHaveTheirCentroidsAUnitIntegralAndQuietEnds) {
  const std::pair<const KernelFamily&, std::array<double, 8>> families[] = {
      {kernel_family_a(), {0.4801, -0.3942, 1.3632, -0.4534, 0.2888, -0.4522, 1.6184, -0.7363}},
      {kernel_family_b(), {0.1162, -0.1073, 0.3372, -0.1118, 0.0846, -0.1232, 0.4028, -0.1770}}};
  for (const auto& [family, centroids] : families) {
    for (std::size_t i = 0; i < centroids.size(); ++i) {
      const std::vector<float>& row = family.rows[i];
      // The tolerance is half a unit in the fourth decimal, the precision of the table above.
      EXPECT_NEAR(family.centroid(row), centroids[i], 5e-5) << family.factor << ", row " << i;
      EXPECT_NEAR(sum_of(row) * KernelFamily::STEP, 1, 1e-5);
      EXPECT_EQ(row.front(), 0);
      EXPECT_EQ(row.back(), 0);
    }
  }
  EXPECT_NEAR(kernel_family_a().value_at(kernel_family_a().rows[0], 0), 0.2086, 0.005);
  EXPECT_NEAR(kernel_family_b().value_at(kernel_family_b().rows[0], 0), 0.4630, 0.005);
}

// Whatever the blend of the families, a list is centred where the straight line through their centroids says.
TEST(Taps, ListsSumToOneAndAreCentredOnTheScaledPosition) {
  for (const std::size_t dst_w : {4032, 2716, 1920, 1280}) {
    const ResizeGrid grid{6048, 3402, 8, 4, dst_w, 2268};
    const FrameTaps taps = plane_kernel_pairs(grid, {3032, 1705}, grid.target_planes());
    // At a scale of 1.575 this gives 0.4028 and at 3.15 it gives 1.6184, the seventh centroids of
    // the two families above. The line is not clamped: 4.725 gives 2.834.
    const double scale = grid.scale_x(), shift = 0.4028 + (scale - 1.575) * (1.6184 - 0.4028) / 1.575;
    for (std::size_t x = 20; x < 60; ++x) {
      const TapList& list = taps[PLANE_B].x[x];
      EXPECT_NEAR(sum_of(list.weights), 1, 1e-6);
      EXPECT_NEAR(centroid_of(list), 4 + (x - 4 + 0.5) * scale - 0.5 + shift, 0.03) << dst_w << ", " << x;
    }
  }
}

TEST(Taps, ListsBeyondTheSourceTakeItsEdgeSample) {
  const ResizeGrid grid{6048, 3402, 48, 32, 1920, 1080};
  const PlaneSize source{3072, 1733};
  std::vector<PlaneTaps> planes;
  // Both generators share a signature, so one loop puts their planes through the same edge checks.
  for (const auto generator : {plane_kernel_pairs, gaussian_resize_weights}) {
    std::ranges::copy(generator(grid, source, grid.target_planes()), std::back_inserter(planes));
  }
  for (const PlaneTaps& plane : planes) {
    for (const auto& [lists, count] : {std::pair{plane.x, source.width}, {plane.y, source.height}}) {
      EXPECT_EQ(lists.front().start, 0);
      EXPECT_EQ(lists.back().start, count - 1);
      EXPECT_THAT(lists.front().weights, ElementsAre(1));
      EXPECT_THAT(lists.back().weights, ElementsAre(1));
      for (const TapList& list : lists) {
        // A list that ran past the last sample would make the resizer read outside its plane.
        ASSERT_LE(list.start + list.weights.size(), count);
        ASSERT_THAT(list.weights, testing::Contains(testing::Gt(0)));
      }
    }
  }
}

TEST(Taps, GaussianListsFollowThePlaneOffsetsAndTheirWidthSetting) {
  const ResizeGrid grid{600, 300, 0, 0, 200, 100};
  const auto list_of = [&](std::size_t plane) {
    return gaussian_resize_weights(grid, {300, 150}, grid.target_planes())[plane].x[10];
  };
  // With no offset, target 10 at scale 3 would sit at 10.5 * 3 - 0.5 = 31.
  EXPECT_NEAR(centroid_of(list_of(PLANE_R)), 30.5, 1e-3);
  EXPECT_NEAR(centroid_of(list_of(PLANE_B)), 31.26, 1e-3);
  EXPECT_EQ(list_of(PLANE_R).weights.size(), 12);
  // The lists are generated anew on each call, so the next one sees this value.
  const support::ScopedVariable narrow("VL_GSX", "0.1");
  EXPECT_EQ(list_of(PLANE_R).weights.size(), 4);
}

TEST(MixLiftParams, PlanesLendDetailButNeverLevel) {
  for (const double scale : {1.5, 2.2274, 3.15}) {
    const MixBank bank = mix_lift_params(scale).bank;
    for (std::size_t output = 0; output < PLANE_COUNT; ++output) {
      for (std::size_t input = 0; input < PLANE_COUNT; ++input) {
        const std::span filter(&bank[mix_index(output, input, -2, -2)], 25);
        // The comparison converts to 1 or 0: a plane keeps its own level and adds none to another.
        EXPECT_NEAR(sum_of(filter), output == input, 1e-6) << scale << ": " << output << " from " << input;
      }
    }
  }
  const auto green_from_blue = [](double scale) {
    return mix_lift_params(scale).bank[mix_index(2, 3, 0, 0)];
  };
  EXPECT_EQ(green_from_blue(1.5), 0.1731f);
  // 2.2274 is the geometric mean of 1.575 and 3.15, and the tap is expected halfway between its
  // end values there, at 0.30065.
  EXPECT_NEAR(green_from_blue(2.2274), (0.1731 + 0.4282) / 2, 1e-5);
  EXPECT_EQ(green_from_blue(4), 0.4282f);

  const LiftTaps taps = mix_lift_params(1.5).taps;
  EXPECT_NEAR(taps[LIFT_REACH + 1], 0.260378, 1e-6);
  // The sum is deliberately not taken as 1: the tolerance is tight enough to tell the two apart.
  EXPECT_NEAR(sum_of(taps), 0.99984, 1e-5);
}

}  // namespace
}  // namespace vl
