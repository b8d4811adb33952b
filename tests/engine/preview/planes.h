// Small Bayer frames for the tests of pictures and metrics.
#pragma once

#include <random>

#include "planes/bayer_planes.h"

namespace support {

// Sample (x, y) of each plane is value(plane, x, y).
template <typename Value>
vl::BayerPlanes make_planes(vl::PlaneSize size, Value value) {
  vl::BayerPlanes frame(size);
  for (std::size_t plane = 0; plane < vl::PLANE_COUNT; ++plane) {
    for (std::size_t y = 0; y < size.height; ++y) {
      for (std::size_t x = 0; x < size.width; ++x) {
        frame.row(plane, y)[x] = value(static_cast<int>(plane), static_cast<int>(x), static_cast<int>(y));
      }
    }
  }
  return frame;
}

inline vl::BayerPlanes flat_planes(vl::PlaneSize size, std::array<int, 4> levels) {
  return make_planes(size, [&](int plane, int, int) { return levels[plane]; });
}

inline vl::BayerPlanes random_planes(vl::PlaneSize size, int low, int high, unsigned seed = 1) {
  std::mt19937 random(seed);
  return make_planes(size,
                     [&](int, int, int) { return low + static_cast<int>(random() % (high - low + 1)); });
}

}  // namespace support
