// The plane codec as plain loops over whole planes: the definition that the streaming vector code must equal.
#pragma once

#include <random>

#include "codec/bands.h"
#include "planes/bayer_planes.h"
#include "planes/remap.h"

namespace plain {

vl::BayerPlanes decode_components(vl::ByteView codestream);
vl::BayerPlanes components_to_bayer(vl::BayerPlanes components);
vl::BayerPlanes bayer_to_components(vl::BayerPlanes bayer);

// For each precinct and band, its lines of signed coefficients one after the other.
using Coefficients = std::vector<std::vector<std::vector<std::int32_t>>>;
Coefficients forward_transform(const vl::StreamFormat& format, const vl::BayerPlanes& components);

}  // namespace plain

namespace support {

// sample(plane, x, y) gives every sample.
template <typename Sample>
vl::BayerPlanes make_planes(vl::PlaneSize size, Sample sample) {
  vl::BayerPlanes planes(size);
  for (std::size_t plane = 0; plane < vl::PLANE_COUNT; ++plane) {
    for (std::size_t i = 0; i < size.width * size.height; ++i) {
      planes.planes[plane][i] = static_cast<std::int32_t>(sample(plane, i % size.width, i / size.width));
    }
  }
  return planes;
}

// Noise of either sign, below `amplitude`.
inline vl::BayerPlanes random_planes(vl::PlaneSize size, std::int32_t amplitude, std::uint32_t seed = 1) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::int32_t> level(1 - amplitude, amplitude - 1);
  return make_planes(size, [&](auto...) { return level(random); });
}

// The engine's own remap, which it only ever applies to rows.
inline void remap_bayer_planes(const vl::RemapTables& remap, vl::BayerPlanes& planes) {
  for (std::size_t plane = 0; plane < vl::PLANE_COUNT; ++plane) {
    vl::remap_row(remap, plane, planes.planes[plane], planes.planes[plane]);
  }
}

// The sizes must agree.
std::int64_t largest_difference(const vl::BayerPlanes& a, const vl::BayerPlanes& b);

// Over the middle half of the rectangle with this centre and size, all as fractions of the plane.
double mean_around(const vl::BayerPlanes& planes, std::size_t plane, double x, double y, double width,
                   double height);

}  // namespace support
