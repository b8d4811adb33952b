#include "planes/bayer_planes.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

#include "base/error.h"

namespace vl {
namespace {

// Faulting in a 6K frame by small pages costs several times as much as decoding it.
void prefer_huge_pages([[maybe_unused]] Buffer<std::int32_t>& plane) {
#ifdef MADV_HUGEPAGE
  constexpr std::size_t HUGE_PAGE = 2 << 20;
  void* start = plane.data();
  std::size_t bytes = plane.capacity() * sizeof(std::int32_t);
  if (std::align(HUGE_PAGE, HUGE_PAGE, start, bytes)) {
    madvise(start, bytes - bytes % HUGE_PAGE, MADV_HUGEPAGE);
  }
#endif
}

}  // namespace

void BayerPlanes::reshape(PlaneSize size) try {
  const std::size_t count = size.width * size.height;
  for (auto& plane : planes) {
    if (count > plane.capacity()) {
      plane = {};
      plane.reserve(count);
      prefer_huge_pages(plane);
    }
    plane.resize(count);
  }
  width = size.width;
  height = size.height;
} catch (const std::bad_alloc&) {
  *this = {};
  throw Error::format("Not enough memory for a frame of {} x {}", 2 * size.width, 2 * size.height);
}

void BayerPlanes::fill_from(PlaneSize size, const RowSource& source) {
  reshape(size);
  for (std::size_t y = 0; y < height; ++y) {
    const PlaneRows rows = source();
    for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
      std::ranges::copy(rows[plane], row(plane, y).begin());
    }
  }
}

RowSource BayerPlanes::row_source() const {
  return [this, next = std::size_t{0}]() mutable {
    const std::size_t y = next++;
    return PlaneRows{row(PLANE_R, y), row(PLANE_G1, y), row(PLANE_G2, y), row(PLANE_B, y)};
  };
}

}  // namespace vl
