/*
 * Refuses a resizer plan whose images would leave their buffers or whose band widths do not fit
 * together. check_picture() tests the planes, the scratch area and the bands, then has
 * check_component() follow the wavelet split; check_outputs() covers the target's codes.
 */
#include "resizer/plan_check.h"

#include "compute/boundary.h"

namespace vl::gpu {
namespace {

// The sum is taken in 64 bits, as a 32-bit one could wrap round to a small value and pass.
void require_room(std::uint64_t base, std::uint32_t count, std::uint32_t size) {
  require(base + count <= size);
}

// Each level must split its line into a low half and a high half, as the kernels will.
void check_component(const Picture& picture, const Comp& comp) {
  require(comp.nlx >= 1 && std::uint64_t{comp.first} + comp.nlx + 3 <= picture.bands.size());
  const auto bands = picture.bands.subspan(comp.first, comp.nlx + 3);
  for (const Band& band : bands) require(band.rows >= picture.side.rows);

  // Width 101 with nlx = 2 needs 51 and 50 for the last two bands, then 50 at level 2, 25 at level
  // 1 and 26 for band 0.
  std::uint32_t length = picture.side.width;
  require(bands[comp.nlx + 1].width == length - length / 2 && bands[comp.nlx + 2].width == length / 2);
  for (std::uint32_t level = comp.nlx; level >= 1; --level) {
    require(bands[level].width == length / 2);
    length -= length / 2;
  }
  require(bands[0].width == length);
}

}  // namespace

void check_picture(const Picture& picture, std::uint32_t work_ints) {
  const Side& side = picture.side;
  require(side.width > 0 && side.height > 0 && side.rows == side.height - side.height / 2);
  require(picture.comps.size() <= PLANES);

  const std::uint32_t row_image = checked_product(side.rows, side.width);
  // Planes lie at rising offsets, so if the last one fits, the others do.
  require_room(side.plane_base + std::uint64_t{side.plane_stride} * (PLANES - 1),
               checked_product(side.height, side.width), work_ints);
  require_room(side.scratch, checked_product(picture.comps.size(), 2, row_image), work_ints);
  for (const Band& band : picture.bands) {
    require_room(band.base, checked_product(band.rows, band.width), work_ints);
  }
  for (const Comp& comp : picture.comps) {
    require_room(comp.vl, row_image, work_ints);
    require_room(comp.vh, row_image, work_ints);
    check_component(picture, comp);
  }
}

void check_outputs(std::span<const Band> bands, std::uint32_t q_count, std::uint32_t gc_bytes) {
  for (const Band& band : bands) {
    // A code group covers four coefficients, the last perhaps fewer: width 10 gives 3 groups.
    require(band.gtli <= 15 && band.gwidth == (std::uint64_t{band.width} + 3) / 4);
    require_room(band.qbase, checked_product(band.rows, band.width), q_count);
    require_room(band.gbase, checked_product(band.rows, band.gwidth), gc_bytes);
  }
}

}  // namespace vl::gpu
