// The fidelity metrics: what each reacts to, and that the fast form gives the plain one's figures.
#include "plan/metrics.h"

#include <gmock/gmock.h>

#include "codec/frames.h"
#include "plan/guard.h"
#include "plan/plain_metrics.h"
#include "preview/planes.h"

namespace vl {
namespace {

using support::flat_planes;
using support::make_planes;
using support::random_planes;

// Large enough for every region to be judged, and no multiple of a vector.
constexpr PlaneSize SIZE = {251, 150};

// Every row has one tone, so the three tonal regions are roughly three bands of 50 rows, with the
// shadows at the top.
int ramp(int y) { return 50 * y - 14000; }

// Grain on a ramp from dark to light.
const BayerPlanes& grainy() {
  // Built on first use and then shared by the tests, so it has to stay unchanged.
  static const BayerPlanes frame =
      make_planes(SIZE, [grain = random_planes(SIZE, -300, 300)](int plane, int x, int y) {
        return ramp(y) + grain.row(plane, y)[x];
      });
  return frame;
}

// Clamped at the far edges, so that a damage function may ask for the neighbour at x + 1 in the
// last column.
int sample(int plane, int x, int y) {
  return grainy().row(plane, std::min<int>(y, SIZE.height - 1))[std::min<int>(x, SIZE.width - 1)];
}

FidelityScore measure_fidelity(const BayerPlanes& source, const BayerPlanes& decoded) {
  const FidelityReference reference(source.size(), [&] { return source.row_source(); });
  return reference.measure(decoded.size(), decoded.row_source());
}

// Lays the score out as a flat list, so that two scores can be compared figure by figure, pixel
// counts included.
std::vector<double> figures(const FidelityScore& score) {
  std::vector<double> all = {score.tint, score.noise};
  for (const auto& [detail, dx, dy, streak, error, count] : score.regions) {
    all.insert(all.end(), {detail, dx, dy, streak, error, static_cast<double>(count)});
  }
  return all;
}

// The ramp alone has lost all grain. The blur along x keeps about 1/2 of the differences across
// but 2/3 of those down, a gap above the 0.12 allowed here. An offset that is constant along each
// row repeats itself 2 and 4 pixels on, which makes a streak. Blue raised by 60 passes the tint
// limit of 55 when it covers the shadows, in the rows above 55, while ten times as much below them
// counts for nothing.
TEST(Metrics, EachReactsToItsOwnKindOfDamage) {
  const struct {
    std::function<int(int, int, int)> damaged;
    FidelityFailures failures;
  } cases[] = {
      {sample, {}},
      {[](int, int, int y) { return ramp(y); }, {"detail"}},
      {[](int plane, int x, int y) { return (2 * sample(plane, x, y) + sample(plane, x + 1, y)) / 3; },
       {"direction"}},
      {[](int plane, int x, int y) { return sample(plane, x, y) + (y * y % 7 - 2) * 20; }, {"streaks"}},
      {[](int plane, int x, int y) { return sample(plane, x, y) + (plane == PLANE_B && y < 55 ? 60 : 0); },
       {"shadow tint"}},
      {[](int plane, int x, int y) { return sample(plane, x, y) + (plane == PLANE_B && y > 55 ? 600 : 0); },
       {}},
  };
  for (const auto& [damaged, failures] : cases) {
    const FidelityScore score = measure_fidelity(grainy(), make_planes(SIZE, damaged));
    EXPECT_EQ(fidelity_failures(score, {.detail = 0.25, .aniso = 0.12}), failures)
        << fidelity_summary_text(score);
  }
}

TEST(Metrics, GiveExactlyThePlainFigures) {
  // Clipped patches in two corners and in the middle, and a single clipped value.
  const auto source = make_planes(SIZE, [](int plane, int x, int y) {
    // The single value sits at x = 1, in the margin that is not measured, yet it has to rule out
    // the pixels at x = 2 beside it.
    const bool clipped =
        x + y < 30 || x + y > 380 || (x / 9 == 11 && y / 9 == 4) || (plane == 3 && x == 1 && y == 70);
    return clipped ? 20000 : sample(plane, x, y) + x * x % 4001;
  });
  const auto decoded =
      make_planes(SIZE, [&](int plane, int x, int y) { return source.row(plane, y)[x] / 200 * 200; });
  const auto expected = figures(support::measure_fidelity_plainly(source, decoded));
  support::for_each_vector_target([&](const std::string& target) {
    // Compared without a tolerance: every vector target must round just as the plain form does.
    EXPECT_EQ(figures(measure_fidelity(source, decoded)), expected) << target;
  });
}

// Too narrow, too small, clipped all over, and decoded to a size other than the source's. Each
// must give zeros throughout, the counts included, and not figures from a few pixels.
TEST(Metrics, AreAllZeroForWhatCannotBeJudged) {
  const BayerPlanes narrow = random_planes({7, 900}, 0, 99), tiny = random_planes({30, 30}, 0, 99);
  const BayerPlanes white = flat_planes(SIZE, {20000, 20000, 20000, 20000});
  for (const FidelityScore& score : {measure_fidelity(narrow, narrow), measure_fidelity(tiny, tiny),
                                     measure_fidelity(white, white), measure_fidelity(grainy(), tiny)}) {
    EXPECT_THAT(figures(score), testing::Each(0));
  }
}

// There is no texture to divide by here, so the ratios would be 0 / 0. Detail has to count as
// fully kept, and noise stops at its floor of 1.
TEST(Metrics, FindNothingLostOfAFlatFrame) {
  const BayerPlanes flat = flat_planes(SIZE, {});
  const FidelityScore score = measure_fidelity(flat, flat);
  EXPECT_EQ(score.detail(), 1);
  EXPECT_EQ(score.streak(), 0);
  EXPECT_EQ(score.noise, 1);
}

// Detail is weighted: (0.5 * 20000 + 0.9 * 60000) / 80000 is 0.8. Tint is not, since the weights
// would give 5.25 and not 3, and the empty third frame has its part in that 3. A region without
// pixels stays at 0.
TEST(Metrics, CombineByPixelCounts) {
  const FidelityScore frames[] = {
      {{{{.detail = 0.5, .count = 20000}}}, 3, 6}, {{{{.detail = 0.9, .count = 60000}}}, 6, 3}, {}};
  const FidelityScore combined = combine_fidelity_records(frames);
  EXPECT_DOUBLE_EQ(combined.detail(), 0.8);
  EXPECT_EQ(combined.regions[SHADOWS].count, 80000u);
  EXPECT_EQ(combined.regions[MIDS].detail, 0);
  EXPECT_EQ(combined.tint, 3);
}

}  // namespace
}  // namespace vl
