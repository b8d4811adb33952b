/*
 * Obtains and releases aligned memory. Both directions derive the alignment from the byte count,
 * so a block must be freed with the size it was allocated with.
 */
#include "base/buffer.h"

#include <sys/mman.h>

#include <new>

namespace vl {
namespace {

constexpr std::size_t HUGE_PAGE = 2 << 20;

std::align_val_t alignment_for(std::size_t bytes) {
  return std::align_val_t{bytes >= HUGE_PAGE ? HUGE_PAGE : CACHE_LINE};
}

}  // namespace

void* allocate_buffer(std::size_t bytes) {
  void* const start = ::operator new(bytes, alignment_for(bytes));
#ifdef MADV_HUGEPAGE
  // Only whole huge pages are advised: of 5 MiB, the first 4 MiB.
  if (bytes >= HUGE_PAGE) ::madvise(start, bytes - bytes % HUGE_PAGE, MADV_HUGEPAGE);  // only a hint
#endif
  return start;
}

void free_buffer(void* start, std::size_t bytes) { ::operator delete(start, alignment_for(bytes)); }

}  // namespace vl
