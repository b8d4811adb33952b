#include "convert/workers.h"

#include <gtest/gtest.h>

#include "support/files.h"

namespace vl {
namespace {

constexpr std::uint64_t GIB = std::uint64_t{1} << 30;

struct Case {
  ResizeRoad road;
  std::size_t threads;
  std::optional<std::uint64_t> memory;
  std::optional<std::string_view> rz_k;
  std::size_t workers;
};

TEST(ResizeWorkers, FollowTheRoadTheMemoryAndRzK) {
  constexpr auto CPU = ResizeRoad::CPU, MIXER = ResizeRoad::GPU_MIXER, RESIZER = ResizeRoad::GPU_RESIZER;
  const Case cases[] = {
      // The CPU's road streams rows, and takes one frame a thread whatever the memory.
      {CPU, 15, 24 * GIB, {}, 15},
      {CPU, 1, 2 * GIB, {}, 1},
      {CPU, 15, {}, {}, 15},
      // A GPU's road holds whole frames: one for each 6 GiB, 2 to 8.
      {MIXER, 15, 25'270'341'632, {}, 3},  // this workplace's 23.5 GiB
      {MIXER, 15, 16 * GIB, {}, 2},
      {MIXER, 15, 18 * GIB - 1, {}, 2},
      {MIXER, 15, 18 * GIB, {}, 3},
      {MIXER, 15, 64 * GIB, {}, 8},  // 10, clamped
      {MIXER, 15, 8 * GIB, {}, 2},   // 1, raised
      {MIXER, 15, 0, {}, 2},
      {RESIZER, 4, 48 * GIB, {}, 8},  // not bound by the threads
      {RESIZER, 16, 48 * GIB - 1, {}, 7},
      {RESIZER, 16, 1024 * GIB, {}, 8},
      // Without the memory, 2.
      {MIXER, 15, {}, {}, 2},
      {RESIZER, 15, {}, {}, 2},
      // RZ_K decides when it is a decimal number: on every road, whatever the memory.
      {MIXER, 15, 16 * GIB, "3", 3},
      {RESIZER, 15, 64 * GIB, "3", 3},
      {CPU, 15, 64 * GIB, "2", 2},
      {MIXER, 15, {}, "+5", 5},
      {MIXER, 15, 24 * GIB, "12", 12},
      {MIXER, 15, 24 * GIB, "0", 1},    // at least one
      {CPU, 15, 24 * GIB, "1000", 64},  // at most 64
      // Any other text leaves the count to the road.
      {MIXER, 15, 24 * GIB, "", 4},
      {MIXER, 15, 24 * GIB, "-3", 4},
      {MIXER, 15, 24 * GIB, "3x", 4},
      {MIXER, 15, 24 * GIB, " 3", 4},
      {MIXER, 15, 24 * GIB, "++3", 4},
      {MIXER, 15, 24 * GIB, "3.0", 4},
      {MIXER, 15, 24 * GIB, "99999999999999999999999", 4},
      {CPU, 15, 24 * GIB, "many", 15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resize_worker_count(c.road, c.threads, c.memory, c.rz_k), c.workers)
        << "road " << static_cast<int>(c.road) << ", " << c.threads << " threads, "
        << (c.memory ? std::to_string(*c.memory) : "unknown") << " bytes, RZ_K "
        << (c.rz_k ? std::string(*c.rz_k) : "unset");
  }
}

TEST(ResizeWorkers, KnowTheMachinesMemory) {
  const auto memory = physical_memory();
  ASSERT_TRUE(memory);
  EXPECT_GT(*memory, GIB / 4);
}

// In a container the host's memory is not the process's to use.
TEST(ResizeWorkers, CountNoMoreMemoryThanTheControlGroupAllows) {
  const auto physical = physical_memory();
  ASSERT_TRUE(physical);
  for (const auto& [limit, usable] :
       {std::pair<const char*, std::uint64_t>{"268435456\n", GIB / 4}, {"max\n", *physical}}) {
    const support::TempDir root;
    support::write_text(root / "proc/self/cgroup", "0::/box\n");
    support::write_text(root / "proc/self/mountinfo",
                        "30 25 0:26 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n");
    support::write_text(root / "sys/fs/cgroup/box/memory.max", limit);
    EXPECT_EQ(usable_memory(root.path()), usable) << limit;
  }
  EXPECT_LE(usable_memory(), physical);
}

}  // namespace
}  // namespace vl
