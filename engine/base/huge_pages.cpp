/*
 * Advises the kernel to use huge pages for the part of a block that can hold them.
 */
#include "base/huge_pages.h"

#include <sys/mman.h>

namespace vl {

void prefer_huge_pages([[maybe_unused]] void* start, [[maybe_unused]] std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr std::size_t HUGE_PAGE = 2 << 20;
  // Moves `start` up to a huge page boundary and shrinks `bytes` to match, or yields null when no
  // whole huge page fits. With 6 MiB starting 1 MiB past a boundary, 5 MiB remain and 4 are
  // advised.
  if (std::align(HUGE_PAGE, HUGE_PAGE, start, bytes)) {
    ::madvise(start, bytes - bytes % HUGE_PAGE, MADV_HUGEPAGE);
  }
#endif
}

}  // namespace vl
