// The resizer's plan, side by side, and the proof that its kernels stay inside their buffers.
#pragma once

#include <cstdint>
#include <span>

#include "vlgpu.h"

namespace vl::gpu {

constexpr std::uint32_t PLANES = 4;

// As in wavelet.cl.
struct Side {
  std::uint32_t width, height, rows, plane_base, plane_stride, scratch;
};

// The source frame or the target frame.
struct Picture {
  Side side;
  std::span<const Band> bands;
  std::span<const Comp> comps;
  // The buffers that hold the two lists.
  const char *bands_buffer, *comps_buffer;
};

// Throws unless every image of the picture lies within `work_ints` words and its bands fit together.
void check_picture(const Picture& picture, std::uint32_t work_ints);
// Throws unless the bands' quantised codes fit the output buffers.
void check_outputs(std::span<const Band> bands, std::uint32_t q_count, std::uint32_t gc_bytes);

}  // namespace vl::gpu
