// The C interface as a careless caller meets it.
#include <gmock/gmock.h>

#include <algorithm>

#include "base/text.h"
#include "support/process.h"
#include "transcode/gpu_source.h"

namespace vl {
namespace {

// The list is exact, so a new export fails until it is added here. The empty string is what
// split() leaves after the last newline.
TEST(GpuLibrary, ExportsItsTwelveFunctionsAndNothingElse) {
  const std::string symbols =
      support::Process({"nm", "-D", "--defined-only", "--format=just-symbols", support::built("libVLGPU.so")})
          .finish()
          .out;
  EXPECT_THAT(split(symbols, '\n'),
              testing::UnorderedElementsAre("vlg_create", "vlg_prepare", "vlg_run", "vlg_last_gpu_ms",
                                            "vlg_print_profile", "rz_create", "rz_prepare", "rz_run",
                                            "rz_last_gpu_ms", "rz_print_profile", "mx_create", "mx_run", ""));
}

// The order matters: a run before any preparation, then impossible sizes, then a valid preparation
// that the next run exceeds. A refusal must come back as a code, without a crash.
TEST(GpuLibrary, RefusesCallsThatWouldLeaveItsBuffers) {
  void* requantiser = create_gpu_context(vlg_create);
  ASSERT_TRUE(requantiser);
  VlgFrame frame = {};
  EXPECT_EQ(vlg_run(requantiser, 1, 1, 1, 0, 1, 1, &frame), VLG_REFUSED) << "not prepared";
  EXPECT_EQ(vlg_prepare(requantiser, -1, 1, 1, 1, 1, 1, 1, 1, &frame), VLG_REFUSED);
  EXPECT_EQ(vlg_prepare(requantiser, 1, 1, 1, 1, 1, 1, 1ll << 40, 1, &frame), VLG_REFUSED);
  ASSERT_EQ(vlg_prepare(requantiser, 1, 1, 1, 1, 1, 1, 1, 1, &frame), 0);
  EXPECT_EQ(vlg_run(requantiser, 1, 1, 2, 0, 1, 1, &frame), VLG_REFUSED) << "more than prepared";
  // An empty run is valid, and shows that the context still works after the refusals.
  EXPECT_EQ(vlg_run(requantiser, 0, 0, 0, 0, 0, 0, &frame), 0);

  void* resizer = create_gpu_context(rz_create);
  ASSERT_TRUE(resizer);
  RzFrame images = {};
  ASSERT_EQ(rz_prepare(resizer, 0, 0, 0, 0, 0, 100, 0, 0, &images), 0);
  // Only one size was prepared above, 100, whereas this plan declares four source rows with a
  // stride of 64.
  const RzPlan too_large = {.srcW = 8, .srcH = 8, .srcRows = 4, .srcPlaneStride = 64};
  const std::uint32_t plane_of[4] = {};
  EXPECT_EQ(rz_run(resizer, &too_large, {}, {}, {}, {}, plane_of, {}, {}, {}, {}, &images), VLG_REFUSED);
}

// The sizes passed to prepare and run agree, so the library has no reason to refuse. Only the
// records inside the buffers are wrong, which leaves it to the kernel to stay within bounds.
TEST(GpuLibrary, KernelKeepsItsBoundsWhenTheRecordsLie) {
  constexpr std::uint32_t GROUPS = 100'000;
  void* requantiser = create_gpu_context(vlg_create);
  VlgFrame frame = {};
  ASSERT_EQ(vlg_prepare(requantiser, 16, GROUPS, 1, 1, GROUPS, 1, 1, 1, &frame), 0);
  // Just 16 bytes of input stand against 100,000 groups, so the data runs out almost at once.
  std::fill_n(frame.input, 16, 0xFF);
  std::fill_n(frame.og, GROUPS, 15);
  std::fill_n(frame.seglocal, GROUPS, 0);
  // A single group differs from its neighbours, so its error has to be noticed among all the
  // others.
  frame.og[1] = 16;
  frame.segs[0] = {.group_count = GROUPS, .width = 4 * GROUPS, .pad1 = 1 << 30};
  frame.pkts[0] = {.data_avail = 128, .group_count = GROUPS, .pad = 1 << 17};

  // The call itself succeeds. What the kernel found is in frame.err, so a caller has to look at
  // both.
  ASSERT_EQ(vlg_run(requantiser, GROUPS, 1, 1, 1, GROUPS, 1, &frame), 0);
  // Equality asks for all five flags together: the first error found must not hide the rest.
  EXPECT_EQ(frame.err, VLG_ERR_SOURCE_GCLI | VLG_ERR_TARGET_GCLI | VLG_ERR_OVERFLOW | VLG_ERR_DATA_OVERRUN |
                           VLG_ERR_SIGN_OVERRUN);
}

}  // namespace
}  // namespace vl
