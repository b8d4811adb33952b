/*
 * Gives the four planes their size and moves rows through them, so a decoder can fill a frame and
 * a frame can act as a row source.
 */
#include "planes/bayer_planes.h"

#include <algorithm>
#include <new>

#include "base/error.h"

namespace vl {

void BayerPlanes::reshape(PlaneSize size) try {
  for (auto& plane : planes) resize_for_overwrite(plane, size.width * size.height);
  width = size.width;
  height = size.height;
} catch (const std::bad_alloc&) {
  *this = {};
  // A plane has half the frame's width and height, so the message doubles both.
  throw Error::format("Not enough memory for a frame of {} x {}", 2 * size.width, 2 * size.height);
}

void BayerPlanes::fill_from(PlaneSize size, const RowSource& source) {
  reshape(size);
  for (std::size_t y = 0; y < height; ++y) {
    const PlaneRows rows = source();
    for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
      std::copy_n(rows[plane].data(), width, row(plane, y).data());
    }
  }
}

RowSource BayerPlanes::row_source() const {
  return [this, next = std::size_t{0}]() mutable { return rows(next++); };
}

}  // namespace vl
