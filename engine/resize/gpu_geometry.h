// Where the GPU resizer keeps one frame's images in its work area:
//
//   four planes | the bands of decomposed components | their vertical low- and high-pass rows | scratch
//
// An undecomposed component's band is its plane, which has two rows to spare for the last precinct.
#pragma once

#include <vector>

#include "codec/layout.h"
#include "codec/quant_setting.h"
#include "planes/bayer_planes.h"
#include "vlgpu.h"

namespace vl {

// Offsets count 32-bit words.
struct GpuGeometry {
  PlaneSize size;
  std::uint32_t rows = 0;  // of precincts
  std::uint32_t plane_base = 0, plane_stride = 0, scratch = 0;
  std::uint64_t end = 0;  // the other offsets mean nothing when this does not fit 32 bits

  std::vector<Band> bands;
  std::vector<Comp> comps;              // the decomposed components
  std::vector<std::uint32_t> plane_of;  // for each of those
  std::uint64_t coefficients = 0, groups = 0;
};

// The bands get the truncation levels of `pair`.
GpuGeometry gpu_resize_geometry(const StreamFormat& format, std::uint64_t base, QuantPair pair);

}  // namespace vl
