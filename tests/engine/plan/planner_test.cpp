// Which frames are sampled, what the camera's levels mean, and the search for a size.
#include "plan/planner.h"

#include <gmock/gmock.h>

#include "plan/camera_rates.h"
#include "plan/sample_frames.h"

namespace vl {
namespace {

using testing::ElementsAre;

// A pick is the rounded-down start of its share plus half a share, also rounded down: the second
// of 8 in 100 is 12 + 6, the third of 8 in 10 is 2 + 0. A clip shorter than the request gives all
// its frames, and a request for none gives the middle one.
TEST(SampleFrames, AreEvenlySpacedAndCentred) {
  EXPECT_THAT(pick_sample_frames(100, 8), ElementsAre(6, 18, 31, 43, 56, 68, 81, 93));
  EXPECT_THAT(pick_sample_frames(10, 8), ElementsAre(0, 1, 2, 3, 5, 6, 7, 8));
  EXPECT_THAT(pick_sample_frames(3, 8), ElementsAre(0, 1, 2));
  EXPECT_THAT(pick_sample_frames(9, 0), ElementsAre(4));
}

// The widths 5000 and 4999, and 4010 and 4009, lie on either side of a border between classes.
TEST(CameraRates, ComeFromTheNearestFrameRateOfTheClipsSize) {
  const struct {
    int width;
    double fps, high, normal;
  } cases[] = {{6048, 24, 1520, 780},
               {5000, 48, 3033.6, 1545.6},
               {4999, 25, 730, 380},
               {4010, 119.88, 3420, 1760},
               {4009, 119.88, 3340, 1730}};
  for (const auto& [width, fps, high, normal] : cases) {
    const CameraBitrate rate = camera_bitrate(resolution_class(width), fps).value();
    EXPECT_DOUBLE_EQ(rate.high, high) << width;
    EXPECT_DOUBLE_EQ(rate.normal, normal) << width;
  }
}

TEST(CameraRates, GiveLevelRatiosOnlyAboveTheNormalLevel) {
  // The clips' 23.976 frames a second are matched to the rates for 24, which are 1520 and 780 at
  // this size. A rate of 819 is 5% above 780 and still counts as normal.
  const ClipRate high = {ResolutionClass::SixK, 23.976, 1000}, normal = {ResolutionClass::SixK, 23.976, 819};
  EXPECT_EQ(camera_level_ratio(high, "fine", false), 1) << "never an enlargement";
  EXPECT_EQ(camera_level_ratio(high, "balanced", false), 1000 / 780.0);
  EXPECT_EQ(camera_level_ratio(high, "compact", false), 1000 / (1520 / 3.0));
  EXPECT_EQ(camera_level_ratio(high, "max", false), 1000 / 380.0);
  // An unknown level gives no ratio, and neither does a normal source unless the last argument
  // allows it.
  EXPECT_EQ(camera_level_ratio(high, "huge", false), std::nullopt);
  EXPECT_EQ(camera_level_ratio(normal, "detail", false), std::nullopt);
  EXPECT_EQ(camera_level_ratio(normal, "detail", true), 819 / 370.0);
  EXPECT_FALSE(is_normal_source(high));
  EXPECT_TRUE(is_normal_source(normal));

  // A file that can't be read yields a rate that is neither normal nor good for a ratio, and no
  // exception.
  const ClipRate unknown = read_clip_rate("no such clip");
  EXPECT_EQ(camera_level_ratio(unknown, "detail", false), std::nullopt);
  EXPECT_FALSE(is_normal_source(unknown));
}

// A clip that shrinks by 1/128 with each step, from 1 at the finest. Each 64th of mix costs `mix_cost` of a
// step.
SizeFraction steady_clip(double mix_cost) {
  return [mix_cost](QuantSetting setting) {
    // Q2 R24 is step 0 and Q4 R10 is 50 + 14 = 64. R runs down from 24 to 0 within each Q, and a
    // mix takes the clip back towards the finer step.
    const int step = 25 * (setting.q - 2) + 24 - setting.r;
    return 1 - (step - setting.mix * mix_cost) / 128;
  };
}

// A need of 63.49 steps is met by step 64 with 0.51 to spare, and 0.51 * 64 rounds down to a mix
// of 32. At 1/20 of a step each, those 32 would cost 1.6 steps, and the plan settles on 20. The
// coarsest setting is step 116, so a need of 120 can't be met and that setting is returned as it
// is.
TEST(Planner, PicksTheFinestSettingThatFitsAndFillsUpWithAMix) {
  const struct {
    const char* name;
    double steps_needed, mix_cost;
    QuantSetting expected;
  } cases[] = {
      {"exact fit", 64, 1 / 64.0, {4, 10, 0}},
      {"between two steps", 63.49, 1 / 64.0, {4, 10, 32}},
      {"across a change of Q", 24.74, 1 / 64.0, {3, 24, 16}},
      {"mix costs more than foreseen", 63.49, 1 / 20.0, {4, 10, 20}},
      {"every mix overshoots", 63.49, 1, {4, 10, 0}},
      {"the finest fits", 0, 1 / 64.0, {2, 24, 0}},
      {"out of reach", 120, 1 / 64.0, {6, 8, 0}},
  };
  for (const auto& [name, steps_needed, mix_cost, expected] : cases) {
    const SizeFraction clip = steady_clip(mix_cost);
    // The ratio that takes just so many steps on this clip: 64 of 128 gives 2.
    const double ratio = 1 / (1 - steps_needed / 128);
    const PlanResult plan = plan_target_ratio(clip, ratio);
    EXPECT_EQ(plan.setting, expected) << name;
    // The fraction must be the one for the setting returned, mix included. A camera level picks
    // the same Q and R but adds no mix.
    EXPECT_EQ(plan.fraction, clip(expected)) << name;
    EXPECT_EQ(plan_camera_level(clip, ratio).setting, (QuantSetting{expected.q, expected.r})) << name;
  }
}

}  // namespace
}  // namespace vl
