// The memory limit that Linux control groups set on this process, as in a container.
#pragma once

#include <cstdint>
#include <optional>

#include "base/file.h"

namespace vl {

// The smallest memory limit of this process's control group and of the groups above it, in bytes: v2's
// memory.max, v1's memory.limit_in_bytes of the memory controller. The files are read below `root`, which
// is "/" but in tests. Nothing when no group sets a limit, or a file is missing, unreadable or not a number.
std::optional<std::uint64_t> cgroup_memory_limit(const Path& root = "/");

}  // namespace vl
