/*
 * Holds the two ways of resizing on the GPU against the CPU. The mixer only resamples planes and
 * must give the very same samples, even when several threads call it. The all-GPU resizer goes
 * from codestream to codestream and need only come close, but its two sets of kernels must agree
 * with each other, and its own check must notice a spoilt coefficient.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "base/parallel.h"
#include "camera/film.h"
#include "gpu/tamper.h"
#include "resize/gpu_mixer.h"
#include "resize/gpu_resizer.h"
#include "resize/plane_resampler.h"
#include "support/errors.h"

namespace vl {
namespace {

TEST(GpuMixer, GivesTheCpusSamplesFromSeveralThreadsAtOnce) {
  ASSERT_TRUE(has_gpu_mixer());
  constexpr std::size_t MORE_THAN_ITS_SLOTS = 6;
  parallel_for(2 * MORE_THAN_ITS_SLOTS, MORE_THAN_ITS_SLOTS, [](std::size_t run, std::size_t) {
    // Each run has its own geometry, so results mixed up between threads would show. Run 11 has
    // margins 4 and 2 and shrinks 300 x 186 to 90 x 36.
    const ResizeGrid grid = {300, 186, 2 * (run % 3), 2 * (run % 2), 200 - 10 * run, 124 - 8 * run};
    // A margin lies on both sides and a plane has half the picture's width, so it counts once: 300
    // / 2 + 4 = 154.
    BayerPlanes source({grid.active_w / 2 + grid.margin_x, grid.active_h / 2 + grid.margin_y});
    // Adding one matters: this generator treats seed 0 as 1, so runs 0 and 1 would get the same
    // samples.
    std::minstd_rand random(run + 1);
    for (auto& plane : source.planes) {
      for (std::int32_t& sample : plane) sample = BLACK_LEVEL + static_cast<int>(random() % 50'000);
    }
    const ResamplePlan plan = plan_resample(grid, source.size());

    PackedPlanes packed, mixed;
    packed.fill_from(source.size(), source.row_source());
    ASSERT_TRUE(resample_on_gpu(plan, packed, mixed));
    BayerPlanes on_gpu, on_cpu;
    on_gpu.fill_from(plan.target, mixed.row_source());
    PlaneResampler resampler;
    StageClock clock;
    resampler.start(plan, source.row_source(), clock);
    on_cpu.fill_from(plan.target, [&] { return resampler.next_row(); });
    EXPECT_TRUE(on_gpu == on_cpu) << run;
  });
}

// In decibels, against a peak of 40,000: a root mean square error of 40 gives 60, and 48 allows
// about 159. Equal pictures give infinity, which passes any lower limit.
double psnr(ByteView first, ByteView second) {
  const BayerPlanes a = decode_bayer_planes(first), b = decode_bayer_planes(second);
  double squares = 0;
  for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
    for (std::size_t i = 0; i < a.planes[plane].size(); ++i) {
      squares += std::pow(a.planes[plane][i] - b.planes[plane].at(i), 2);
    }
  }
  return 20 * std::log10(40'000 / std::sqrt(squares / (PLANE_COUNT * a.width * a.height)));
}

class AllGpuResize : public testing::Test {
 protected:
  Bytes on_gpu(const ResizeSettings& settings) {
    Bytes out;
    EXPECT_TRUE(gpu_.gpu_resize_frame(source, {settings, FINE, true, 2}, out));
    return out;
  }

  static constexpr QuantPair FINE = {2, 24};
  // The planes' height is odd, as a 6K frame's is.
  const Bytes source = camera::film_codestream({}, camera::NRAW_SENSOR, 606, 342, 0, 200'000);
  // The margins make up the source's size, 600 + 2 * 3 = 606 and 338 + 2 * 2 = 342. Two thirds of
  // 338 is 225.3, taken down to 224, a multiple of four.
  const ResizeSettings two_thirds = {.grid = ResizeGrid{600, 338, 3, 2, 400, 224}};

 private:
  // The comma sets the variable before create() runs, since this resizer has to be asked for. It
  // stays set for the rest of the process.
  GpuResizer gpu_ = (::setenv("VL_GPU_RESIZE_LEGACY", "1", 1), GpuResizer::create().value());
};

TEST_F(AllGpuResize, GivesTheCpusPictureWithEitherSetOfKernels) {
  const Bytes parallel = on_gpu(two_thirds);
  EXPECT_GT(psnr(parallel, resize_frame(source, two_thirds, FINE)), 48);
  // With no margins and an unchanged size there is nothing to resample, so the source itself is
  // the reference.
  EXPECT_GT(psnr(on_gpu({.grid = ResizeGrid{606, 342, 0, 0, 606, 342}}), source), 52);

  ::setenv("RZ_SERIAL", "1", 1);
  EXPECT_TRUE(on_gpu(two_thirds) == parallel);
  ::unsetenv("RZ_SERIAL");
}

TEST_F(AllGpuResize, ItsCheckCatchesASpoiltCoefficient) {
  support::Tamper tamper;
  // Zeroing spoils the frame only if the value was not zero already, so the source has to have
  // detail in its first group.
  tamper.resized = [](RzFrame& frame) { frame.gc[0] = 0; };
  EXPECT_EQ(support::error_of([&] { on_gpu(two_thirds); }), "Resized frame round-trip check failed");
}

}  // namespace
}  // namespace vl
