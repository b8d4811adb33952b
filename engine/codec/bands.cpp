/*
 * Sizes a precinct's reusable buffers, with room after each line for whole vectors.
 */
#include "codec/bands.h"

namespace vl {

void BandCoefficients::shape(const BandInfo& band) {
  // Old contents stay, so decoding must overwrite them.
  if (width_ == band.width && lines_ == band.lines) return;
  const std::size_t groups = ceil_div(band.width, GROUP_SIZE);
  // 250 coefficients make 63 groups and a stride of 64; 260 make 65 groups and a stride of 128.
  const std::size_t stride = ceil_div(groups, MAX_VECTOR_GROUPS) * MAX_VECTOR_GROUPS;
  lines_ = 0;                                                     // unshaped, should an allocation fail
  gclis_.assign(band.lines * stride + sizeof(std::uint64_t), 0);  // a word can be loaded at any group
  coefficients_.assign(band.lines * stride * GROUP_SIZE, 0);
  width_ = band.width;
  groups_ = groups;
  lines_ = band.lines;
  stride_ = stride;
}

void shape_bands(PrecinctBands& bands, const PacketLayout& layout) {
  bands.resize(layout.bands.size());
  for (std::size_t band = 0; band < bands.size(); ++band) bands[band].shape(layout.bands[band]);
}

}  // namespace vl
