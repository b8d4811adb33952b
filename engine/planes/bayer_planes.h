// A RAW frame as four half-size planes, one for each corner of the sensor's 2 x 2 colour cell.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "base/bytes.h"

namespace vl {

// The sample value of no light. Samples grow with the square root of the light.
inline constexpr std::int32_t BLACK_LEVEL = -16441;

// Plane p holds the photosites at (2x + p % 2, 2y + p / 2).
inline constexpr std::size_t PLANE_R = 0, PLANE_G1 = 1, PLANE_G2 = 2, PLANE_B = 3;
inline constexpr std::size_t PLANE_COUNT = 4;

struct PlaneSize {
  std::size_t width = 0, height = 0;

  bool operator==(const PlaneSize&) const = default;
};

// The same row of all four planes.
using PlaneRows = std::array<std::span<const std::int32_t>, PLANE_COUNT>;

// Yields a frame's rows from the top, one a call. A row stays valid until the next call.
using RowSource = std::function<PlaneRows()>;

struct BayerPlanes {
  std::size_t width = 0, height = 0;
  std::array<Buffer<std::int32_t>, PLANE_COUNT> planes;  // row-major, without padding

  BayerPlanes() = default;
  // The samples start undefined.
  explicit BayerPlanes(PlaneSize size) { reshape(size); }

  PlaneSize size() const { return {width, height}; }
  std::span<std::int32_t> row(std::size_t plane, std::size_t y) {
    return {planes[plane].data() + y * width, width};
  }
  std::span<const std::int32_t> row(std::size_t plane, std::size_t y) const {
    return {planes[plane].data() + y * width, width};
  }
  PlaneRows rows(std::size_t y) const {
    return {row(PLANE_R, y), row(PLANE_G1, y), row(PLANE_G2, y), row(PLANE_B, y)};
  }

  // Keeps the memory when it is large enough, and leaves the samples undefined.
  void reshape(PlaneSize size);
  void fill_from(PlaneSize size, const RowSource& source);
  // Reads this object, which must outlive the source.
  RowSource row_source() const;

  bool operator==(const BayerPlanes&) const = default;
};

}  // namespace vl
