// The guard's search and its record, on made-up scores.
#include "plan/guard.h"

#include <gmock/gmock.h>

#include <set>

#include "plan/ladder.h"

namespace vl {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Gives shadows, mids and highlights the same figures, in the order detail, dx, dy, streak, error
// and pixel count.
FidelityScore score_of(RegionScore region, double tint = 7.04) {
  return {{region, region, region}, tint, 12.34};
}

const FidelityScore GOOD = score_of({0.9, 0.8, 0.7, 0.1, 0.5, 10000});
// Fails twice under the default limits: detail 0.2 is below 0.25 and streak 0.3 is above 0.27.
const FidelityScore SMEARED = score_of({0.2, 0.8, 0.7, 0.3, 0.5, 10000});

// A clip on which only the `good` rungs of the ladder pass, and the `broken` ones cannot be measured.
struct Clip {
  // Rungs are indices into the ladder, with 0 the finest.
  std::set<int> good, broken;
  std::vector<int> tried;

  std::optional<GuardResult> guard(int pick) {
    const auto measure = [&](QuantSetting setting) -> std::optional<FidelityScore> {
      // The mix of 9 belongs to the pick that guard() passes in; later tries must be plain rungs.
      EXPECT_EQ(setting.mix, tried.empty() ? 9 : 0) << "only the pick is mixed";
      // Finds the rung by Q and R alone, so that the mixed pick is recognised as well.
      tried.push_back(std::ranges::find(CANDIDATE_LADDER, setting.pair(), &QuantSetting::pair) -
                      CANDIDATE_LADDER.begin());
      if (broken.contains(tried.back())) return std::nullopt;
      return good.contains(tried.back()) ? GOOD : SMEARED;
    };
    return run_fidelity_guard(measure, {CANDIDATE_LADDER[pick].q, CANDIDATE_LADDER[pick].r, 9}, {});
  }
};

// From the pick the search moves 1, 1, 2, 4, 8 rungs finer until one passes or rung 0 is reached,
// then halves the gap to the last failure. From 13 with rungs 0 to 2 good it tries 12, 11, 9, 5
// and 0, then 2, which passes, and 3, which doesn't, so 2 is kept. An unmeasurable rung counts as
// a failure. If none passes, rung 0 is kept without a pass. A pick on rung 0 is tried again
// without its mix.
TEST(Guard, GallopsFinerAndNarrowsBack) {
  struct {
    Clip clip;
    std::vector<int> tried;
    int kept;
  } cases[] = {
      {{{9}}, {10, 9}, 9},
      {{{6, 7}}, {10, 9, 8, 6, 7}, 7},
      {{{6}}, {10, 9, 8, 6, 7}, 6},
      {{{0, 1, 2}}, {13, 12, 11, 9, 5, 0, 2, 3}, 2},
      {{{6}, {9, 7}}, {10, 9, 8, 6, 7}, 6},
      {{}, {10, 9, 8, 6, 2, 0, 1}, 0},
      {{{}, {0}}, {1, 0}, 0},
      {{}, {0, 0}, 0},
  };
  // Not const, because guard() notes its tries in the clip.
  for (auto& [clip, tried, kept] : cases) {
    const GuardResult result = clip.guard(tried.front()).value();
    EXPECT_EQ(clip.tried, tried);
    EXPECT_EQ(result.tries, tried.size());
    EXPECT_EQ(result.kept, CANDIDATE_LADDER[kept]);
    EXPECT_EQ(result.steps_finer, tried.front() - kept);
    EXPECT_EQ(result.passed, clip.good.contains(kept));
  }
}

TEST(Guard, HasNoVerdictOnAPickThatItCannotMeasure) {
  // Rung 9 would pass, but without a score for the pick itself there is nothing to compare with,
  // and the search doesn't start.
  EXPECT_FALSE((Clip{{9}, {10}}.guard(10)));
  EXPECT_FALSE(run_fidelity_guard([](QuantSetting) { return GOOD; }, {6, 7}, {})) << "not on the ladder";
}

TEST(Guard, RecordsWhatItDid) {
  const GuardResult kept = Clip{{10}}.guard(10).value();
  // A pick that passes is kept whole, with its mix.
  EXPECT_EQ(kept.kept.mix, 9);
  const std::string region = R"({"detail":0.9000,"dx":0.8000,"dy":0.7000,"streak":0.1000,"error":0.500})";
  // The aniso figure is the gap between dx and dy, 0.8 - 0.7.
  EXPECT_EQ(
      fidelity_record(kept),
      R"({"checked":true,"size_pick":"Q2 R14","kept":"Q2 R14","steps_finer":0,"size_pick_failed":[],)"
      R"("passed":true,"score":{"detail":0.9000,"aniso":0.1000,"streak":0.1000,"tint":7.04,"error":0.500,)"
      R"("noise":12.3,"shadows":)" +
          region + R"(,"mids":)" + region + R"(,"highlights":)" + region +
          R"(},"limits":{"detail":0.25,"streak":0.27,"tint":55}})");
  EXPECT_EQ(fidelity_guard_line(kept),
            "fidelity guard: Q2 R14 passed (detail 0.900 aniso 0.100 streak 0.100 tint   7.0 error 0.50 | "
            "detail S/M/H 0.900/0.900/0.900)");

  // Q2 takes rungs 0 to 24, from R24 down to R0, and Q3 starts at rung 25 with R24. So 26 is Q3
  // R23, and the search goes over 25 to 24, two steps finer.
  const GuardResult stepped = Clip{{24}}.guard(26).value();
  EXPECT_THAT(
      fidelity_record(stepped),
      HasSubstr(R"("size_pick":"Q3 R23","kept":"Q2 R0","steps_finer":2,)"
                R"("size_pick_failed":["detail","streaks"],"passed":true,"score":{"detail":0.9000,)"));
  EXPECT_EQ(fidelity_guard_line(stepped),
            R"(fidelity guard: Q3 R23 failed ["detail", "streaks"]; kept detail at Q2 R0 (2 steps finer))");
}

TEST(Guard, JudgesOnlyRegionsThatAreLargeEnough) {
  EXPECT_THAT(fidelity_failures(score_of({0.1, 10, 0, 0.5, 9, 10000}, 56), {}),
              ElementsAre("detail", "direction", "streaks", "shadow tint"));
  // Figures right on a limit still pass.
  EXPECT_THAT(fidelity_failures(score_of({0.25, 9, 0, 0.27, 9, 10000}, 55), {}), IsEmpty());
  // One pixel short of 10000, so the regions drop out and their detail is printed as null. The
  // tint is judged all the same.
  const FidelityScore small = score_of({0.1, 10, 0, 0.5, 9, 9999}, 56);
  EXPECT_THAT(fidelity_failures(small, {}), ElementsAre("shadow tint"));
  EXPECT_THAT(fidelity_json(small), testing::StartsWith(R"({"detail":null,"aniso":0.0000,)"));
}

TEST(Guard, IsStricterWithANormalSourceUnlessToldOtherwise) {
  EXPECT_EQ(fidelity_limits(true).streak, 0.25);
  // Text that is no number leaves both defaults in place. A number replaces the first limit, but
  // with a normal source the limit never drops below 0.6, so 0.3 changes only the first and 0.7
  // changes both.
  const std::tuple<const char*, double, double> cases[] = {
      {"abc", 0.25, 0.6}, {"0.3", 0.3, 0.6}, {"0.7", 0.7, 0.7}};
  for (const auto& [text, high, normal] : cases) {
    setenv("VL_FID_DETAIL", text, 1);
    EXPECT_EQ(fidelity_limits(false).detail, high);
    EXPECT_EQ(fidelity_limits(true).detail, normal);
  }
  // The environment outlives the test, and other tests in this process expect the default limits.
  unsetenv("VL_FID_DETAIL");
}

}  // namespace
}  // namespace vl
