// The reversible 5/3 wavelet transform of one component, a precinct (two rows) at a time: one vertical level,
// then the component's horizontal levels on the vertical-low line and one on the vertical-high line.
#pragma once

#include <array>
#include <vector>

#include "codec/bands.h"
#include "planes/bayer_planes.h"
#include "planes/row_kernels.h"

namespace vl {

inline PlaneSize plane_size(const CodestreamHeader& header) { return {header.Wf / 2u, header.Hf / 2u}; }

// Fails unless the stream's first four components can be transformed.
void require_bayer_format(const StreamFormat& format);

// What both directions know of their component.
struct ComponentShape {
  PlaneSize size;
  BandRange bands;
  unsigned fraction_bits = 0;

  ComponentShape() = default;
  ComponentShape(const StreamFormat& format, std::size_t component);

  bool decomposed() const { return bands.size() > 1; }
  std::size_t vertical_high_band() const { return bands.end - 2; }
};

class InverseWavelet {
 public:
  void start(const StreamFormat& format, std::size_t component);

  // Takes the next precinct. Precinct p completes rows 2p - 1 and 2p, and the last one all that remain.
  void add_precinct(const PrecinctBands& bands);
  // One of the rows that the latest precinct completed.
  std::span<const std::int32_t> row(std::size_t y) const { return rows_[y % rows_.size()]; }

 private:
  SampleRow& row_buffer(std::size_t y) { return rows_[y % rows_.size()]; }
  void synthesise_line(const PrecinctBands& bands, BandRange range, SampleRow& line);
  void synthesise_rows(std::size_t y);

  ComponentShape shape_;
  std::size_t precinct_ = 0;
  std::array<SampleRow, 4> rows_;  // a ring
  SampleRow vertical_high_, previous_vertical_high_;
  SampleRow low_, high_;
};

class ForwardWavelet {
 public:
  void start(const StreamFormat& format, std::size_t component);

  void add_row(std::span<const std::int32_t> samples);
  // Stores the next precinct, untruncated. Precinct p needs the rows up to 2p + 2, as far as they exist.
  void take_precinct(PrecinctBands& bands);

 private:
  SampleRow& row(std::size_t y) { return rows_[y % rows_.size()]; }
  void analyse_rows(std::size_t y);
  void analyse_line(std::span<const std::int32_t> line, BandRange range, PrecinctBands& bands);

  ComponentShape shape_;
  std::size_t rows_added_ = 0, precinct_ = 0;
  std::array<SampleRow, 3> rows_;  // a ring
  SampleRow vertical_high_, previous_vertical_high_;
  SampleRow low_, previous_low_, high_;
};

}  // namespace vl
