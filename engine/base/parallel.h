// Fans a loop out over threads.
#pragma once

#include <cstddef>
#include <functional>

namespace vl {

// No piece of work is shared among more threads than this.
inline constexpr std::size_t MAX_THREADS = 16;

// The cores that this process may use; 0 when the system does not tell.
std::size_t available_cores();
// The same, but at most MAX_THREADS, and 8 when unknown.
std::size_t default_thread_count();

// Calls body(index, worker) for every index below `count` on up to `threads` threads, the caller's among
// them. Indices are handed out in order; `worker` is below max(threads, 1) and picks per-thread scratch.
// After a failure no new index is started, and the exception of the lowest failed index is rethrown, so
// the error does not depend on timing.
void parallel_for(std::size_t count, std::size_t threads,
                  const std::function<void(std::size_t index, std::size_t worker)>& body);

}  // namespace vl
