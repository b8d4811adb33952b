/*
 * Pushes rows through one wavelet per component and gathers their bands into one shared set,
 * precinct by precinct. A run begins with start, which resets the row and precinct counts; each
 * next_precinct then pulls just the rows it still lacks.
 */
#include "planes/forward_transform.h"

#include <algorithm>

#include "base/error.h"
#include "planes/star_tetrix.h"

namespace vl {

void ForwardTransform::start(const StreamFormat& format, RowSource components) {
  require_bayer_format(format);
  if (format.header.components.size() > PLANE_COUNT) throw Error("Only four components can be encoded");
  if (format.header.Ng != GROUP_SIZE) {
    throw Error::format("Code group size {} is not supported", format.header.Ng);
  }

  components_ = std::move(components);
  height_ = plane_size(format.header).height;
  rows_read_ = precinct_ = 0;
  for (std::size_t component = 0; component < PLANE_COUNT; ++component) {
    wavelets_[component].start(format, component);
  }
  shape_bands(bands_, format.layout);
}

const PrecinctBands& ForwardTransform::next_precinct() {
  // Two rows a precinct and one look-ahead row, capped at the frame: with a height of 6 the calls
  // read up to 3, 5 and 6 rows.
  const std::size_t rows_needed = std::min(2 * precinct_++ + 3, height_);
  for (; rows_read_ < rows_needed; ++rows_read_) {
    const PlaneRows rows = components_();
    for (std::size_t component = 0; component < PLANE_COUNT; ++component) {
      wavelets_[component].add_row(rows[component]);
    }
  }
  for (ForwardWavelet& wavelet : wavelets_) wavelet.take_precinct(bands_);
  return bands_;
}

std::vector<PrecinctBands> forward_transform_bands(const StreamFormat& format, const RowSource& bayer_rows) {
  StarTetrix colour;
  ForwardTransform transform;
  transform.start(format, [&] { return colour.bayer_to_components(bayer_rows()); });
  std::vector<PrecinctBands> precincts(precinct_rows(format.header));
  // The assignment copies, since the next call overwrites the transform's bands.
  for (PrecinctBands& precinct : precincts) precinct = transform.next_precinct();
  return precincts;
}

}  // namespace vl
