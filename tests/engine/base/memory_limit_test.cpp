/*
 * Checks how a process's memory limit is worked out from control-group files, without touching
 * those of the machine. Each case builds a small root folder with its own proc/self/cgroup,
 * proc/self/mountinfo and limit files, passes that root to cgroup_memory_limit and compares the
 * answer in bytes, or nullopt where no limit applies. One table varies the layout of groups and
 * mounts, and a second test varies the text inside the limit file.
 */
#include "base/memory_limit.h"

#include <gtest/gtest.h>

#include <map>

#include "support/files.h"

namespace vl {
namespace {

constexpr std::uint64_t GIB = std::uint64_t{1} << 30;

// Lines of /proc/self/mountinfo.
constexpr const char* V2 =
    "30 25 0:26 / /sys/fs/cgroup rw,nosuid,relatime shared:4 - cgroup2 cgroup2 rw,nsdelegate\n";
// A v2 hierarchy mounted beside v1 ones. Its mount options name no memory controller, so the limit
// has to come from the v1 mount.
constexpr const char* V2_BESIDE_V1 = "46 36 0:42 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n";
constexpr const char* V1 =
    "40 36 0:36 / /sys/fs/cgroup/memory rw,relatime shared:9 - cgroup cgroup rw,memory\n";
// A v1 mount without "memory" among its last options; a limit file below it must be ignored.
constexpr const char* V1_CPU = "37 36 0:33 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu,cpuacct\n";
// Placed before the other mounts in each fake mountinfo, so the search has to step over a mount
// that is no control group.
constexpr const char* OTHERS = "22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n";

using Files = std::map<std::string, std::string>;

// A root with proc/self/cgroup, proc/self/mountinfo and the given files below it.
struct FakeRoot {
  FakeRoot(const std::string& cgroup, const std::string& mountinfo, const Files& files) {
    support::write_text(folder / "proc/self/cgroup", cgroup);
    support::write_text(folder / "proc/self/mountinfo", std::string(OTHERS) + mountinfo);
    for (const auto& [name, text] : files) support::write_text(folder / name, text);
  }
  support::TempDir folder;
};

// One row of the table. An empty limit means that nullopt is expected, and what is printed when
// the row fails.
struct Layout {
  const char* what;
  std::string cgroup, mountinfo;
  Files files;
  std::optional<std::uint64_t> limit;
};

TEST(CgroupMemoryLimit, IsTheLeastOfTheOwnGroupAndTheGroupsAbove) {
  const std::string app = "sys/fs/cgroup/user.slice/app.scope/", slice = "sys/fs/cgroup/user.slice/";
  const std::string docker = "sys/fs/cgroup/memory/docker/abc/";
  // The group's path is taken relative to the root that the mount shows. With /docker/abc mounted,
  // group /docker/abc reads the file at the mount point itself, while group /other lies outside
  // and gets no limit although that file holds 3 GiB. Likewise "/../x" must not be joined to the
  // mount point, which would lead to sys/fs/x. In v1, 9223372036854771712 is 2^63-4096 and counts
  // as unlimited, and \040 in a mount point is an octal escape for a space.
  const Layout layouts[] = {
      {"v2 with a limit", "0::/user.slice/app.scope\n", V2, {{app + "memory.max", "4294967296\n"}}, 4 * GIB},
      {"v2 without one", "0::/user.slice/app.scope\n", V2, {{app + "memory.max", "max\n"}}, {}},
      {"v2, the parent's limit",
       "0::/user.slice/app.scope\n",
       V2,
       {{app + "memory.max", "max\n"}, {slice + "memory.max", "2147483648\n"}},
       2 * GIB},
      {"v2, the own group's",
       "0::/user.slice/app.scope\n",
       V2,
       {{app + "memory.max", "1073741824\n"}, {slice + "memory.max", "2147483648\n"}},
       GIB},
      {"v2 in the root group, which has no file", "0::/\n", V2, {}, {}},
      {"v1 with a limit",
       "5:cpu,cpuacct:/\n4:memory:/docker/abc\n1:name=systemd:/x\n",
       V1_CPU + std::string(V1),
       {{docker + "memory.limit_in_bytes", "2147483648\n"},
        {"sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"}},
       2 * GIB},
      {"v1 unlimited",
       "4:memory:/docker/abc\n",
       V1,
       {{docker + "memory.limit_in_bytes", "9223372036854771712\n"},
        {"sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"}},
       {}},
      {"v1 mounted at the container's own group",
       "4:memory:/docker/abc\n",
       "40 36 0:36 /docker/abc /sys/fs/cgroup/memory ro,relatime - cgroup cgroup rw,memory\n",
       {{"sys/fs/cgroup/memory/memory.limit_in_bytes", "3221225472\n"}},
       3 * GIB},
      {"v1 beside a v2 without the memory controller",
       "4:memory:/jobs/j1\n0::/\n",
       V1 + std::string(V2_BESIDE_V1),
       {{"sys/fs/cgroup/memory/jobs/j1/memory.limit_in_bytes", "1610612736\n"}},
       GIB * 3 / 2},
      {"a mount point with a space",
       "0::/a\n",
       "30 25 0:26 / /sys/fs/my\\040groups rw - cgroup2 cgroup2 rw\n",
       {{"sys/fs/my groups/a/memory.max", "1073741824\n"}},
       GIB},
      {"a group outside the mount",
       "4:memory:/other\n",
       "40 36 0:36 /docker/abc /sys/fs/cgroup/memory ro - cgroup cgroup rw,memory\n",
       {{"sys/fs/cgroup/memory/memory.limit_in_bytes", "3221225472\n"}},
       {}},
      {"a group above the namespace", "0::/../x\n", V2, {{"sys/fs/x/memory.max", "1073741824\n"}}, {}},
      {"no memory controller",
       "5:cpu,cpuacct:/a\n",
       V1_CPU,
       {{"sys/fs/cgroup/cpu/a/memory.limit_in_bytes", "1\n"}},
       {}},
      {"no control groups", "", "", {}, {}},
  };
  for (const Layout& layout : layouts) {
    const FakeRoot root(layout.cgroup, layout.mountinfo, layout.files);
    EXPECT_EQ(cgroup_memory_limit(root.folder.path()), layout.limit) << layout.what;
  }
  // The temporary folder lives until the end of the full expression, so the root exists during the
  // call but is empty.
  EXPECT_EQ(cgroup_memory_limit(support::TempDir().path()), std::nullopt) << "no /proc";
}

// A text that is not exactly one number counts as no limit rather than as an error or a partly
// read value: "12 34" must not give 12, and a number beyond 64 bits must not wrap. Both the v2 and
// the v1 file go through the same texts.
TEST(CgroupMemoryLimit, TakesOnlyAWholeNumber) {
  for (const char* text : {"", "\n", "lots\n", "12 34\n", "-5\n", "+5\n", "0x100\n", "4294967296 bytes\n",
                           "4294967296\n\n", " 5\n", "99999999999999999999999\n", "max"}) {
    const FakeRoot v2("0::/a\n", V2, {{"sys/fs/cgroup/a/memory.max", text}});
    EXPECT_EQ(cgroup_memory_limit(v2.folder.path()), std::nullopt) << '"' << text << '"';
    const FakeRoot v1("4:memory:/a\n", V1, {{"sys/fs/cgroup/memory/a/memory.limit_in_bytes", text}});
    EXPECT_EQ(cgroup_memory_limit(v1.folder.path()), std::nullopt) << '"' << text << '"';
  }
  // One newline at the end is optional: here there is none and the number still counts, whereas
  // two newlines are refused above.
  const FakeRoot plain("0::/a\n", V2, {{"sys/fs/cgroup/a/memory.max", "1073741824"}});
  EXPECT_EQ(cgroup_memory_limit(plain.folder.path()), GIB);
}

}  // namespace
}  // namespace vl
