// Turns rows of components into the untruncated bands of a codestream's precincts.
#pragma once

#include "planes/wavelet.h"

namespace vl {

class ForwardTransform {
 public:
  // `components` yields rows of the format's plane size, as StarTetrix::bayer_to_components makes them.
  void start(const StreamFormat& format, RowSource components);

  // The next of the precinct_rows() precincts, valid until the next call. Fails when a coefficient needs more
  // than 15 bits.
  const PrecinctBands& next_precinct();

 private:
  RowSource components_;
  std::size_t height_ = 0, rows_read_ = 0, precinct_ = 0;
  std::array<ForwardWavelet, PLANE_COUNT> wavelets_;
  PrecinctBands bands_;
};

// Every precinct of a frame at once.
std::vector<PrecinctBands> forward_transform_bands(const StreamFormat& format, const RowSource& bayer_rows);

}  // namespace vl
