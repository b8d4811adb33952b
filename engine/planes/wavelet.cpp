/*
 * Turns plane rows into quantized wavelet bands and back, keeping just enough rows in a ring for
 * the vertical step to see its neighbours. Both directions begin with start() and then take
 * precincts strictly in order, since each one borrows the vertical-high line that the precinct
 * before it left behind. Decoding dequantizes the bands, joins them into two lines by horizontal
 * synthesis and then undoes the vertical step; encoding runs these stages backwards. A component
 * with a single band skips the wavelet, and both rows of a precinct go straight through
 * quantization.
 */
#include "planes/wavelet.h"

#include <algorithm>
#include <utility>

#include "base/error.h"
#include "codec/band_samples.h"

namespace vl {
namespace {

// The forward steps: odd samples become the high half, then even samples the low half. Lines are mirrored at
// their ends, which for each half means repeating its edge sample.
constexpr LiftingStep PREDICT = {.subtracts = true, .shift = 1};
constexpr LiftingStep UPDATE = {.subtracts = false, .shift = 2, .rounding = 2};

// High sample i lies between low samples i and i + 1. With an even length the last one has no
// right neighbour, so the low half's edge must be extended first.
void predict(LiftingStep step, SampleRow& low, SampleRow& high) {
  low.extend_edges();
  lift(high.data(), step, {low.data(), low.data() + 1}, high);
}

// Low sample i lies between high samples i - 1 and i, so the first one reads the extended edge at
// index -1.
void update(LiftingStep step, SampleRow& low, SampleRow& high) {
  high.extend_edges();
  lift(low.data(), step, {high.data() - 1, high.data()}, low);
}

// An odd length gives the low half the extra sample. For example 10, 12, 14, 20 splits into low
// 10, 14 and high 12, 20; predicting makes the high half 0, 6, and updating makes the low half 10,
// 16.
void forward_dwt53(std::span<const std::int32_t> line, SampleRow& low, SampleRow& high) {
  high.resize(line.size() / 2);
  low.resize(line.size() - high.size());
  deinterleave(line, low.data(), high.data());
  predict(PREDICT, low, high);
  update(UPDATE, low, high);
}

// Uses up `low` and `high`.
void inverse_dwt53(SampleRow& low, SampleRow& high, SampleRow& line) {
  // The update is undone first: the prediction was made from the original even samples, which this
  // step brings back.
  update(UPDATE.inverse(), low, high);
  predict(PREDICT.inverse(), low, high);
  line.resize(low.size() + high.size());
  interleave(low.data(), high.data(), line);
}

void clear(SampleRow& row, std::size_t width) {
  row.resize(width);
  std::ranges::fill(row, 0);
}

}  // namespace

void require_bayer_format(const StreamFormat& format) {
  if (format.header.components.size() < PLANE_COUNT) {
    throw Error::format("A Bayer frame needs four components, not {}", format.header.components.size());
  }
  // A line of one sample splits into one low and no high, so a level too many shows up as a band
  // of zero width, which has no edge sample to repeat.
  if (std::ranges::any_of(format.layout.bands, [](const BandInfo& band) { return band.width == 0; })) {
    throw Error("Frame is too narrow for its wavelet levels");
  }
}

ComponentShape::ComponentShape(const StreamFormat& format, std::size_t component)
    : size(plane_size(format.header)),
      bands(format.layout.component_bands[component]),
      fraction_bits(format.header.Fq) {}

void InverseWavelet::start(const StreamFormat& format, std::size_t component) {
  shape_ = {format, component};
  precinct_ = 0;
  for (SampleRow& row : rows_) row.resize(shape_.size.width);
}

void InverseWavelet::add_precinct(const PrecinctBands& bands) {
  const std::size_t y = 2 * precinct_++;
  if (!shape_.decomposed()) {
    for (const std::size_t line : {0, 1}) {
      dequantize_band(bands[shape_.bands.first], line, shape_.fraction_bits, row_buffer(y + line));
    }
    return;
  }
  // The last precinct's vertical-high line is still needed for rows y - 1 and y, so it is set
  // aside before the new one is written.
  std::swap(vertical_high_, previous_vertical_high_);
  synthesise_line(bands, {shape_.bands.first, shape_.vertical_high_band()}, row_buffer(y));
  synthesise_line(bands, {shape_.vertical_high_band(), shape_.bands.end}, vertical_high_);
  synthesise_rows(y);
}

void InverseWavelet::synthesise_line(const PrecinctBands& bands, BandRange range, SampleRow& line) {
  const auto dequantize = [&](std::size_t band, SampleRow& samples) {
    samples.resize(bands[band].coefficients(0).size());
    dequantize_band(bands[band], 0, shape_.fraction_bits, samples);
  };
  dequantize(range.first, line);
  // Each pass takes the line so far as the low half and the next band as the high half: bands 3, 2
  // and 5 wide grow the line from 3 to 5 to 10 samples. A range of one band is done already.
  for (std::size_t band = range.first + 1; band < range.end; ++band) {
    std::swap(line, low_);
    dequantize(band, high_);
    inverse_dwt53(low_, high_, line);
  }
}

// Row y holds the vertical-low line on entry.
void InverseWavelet::synthesise_rows(std::size_t y) {
  const bool has_partner = y + 1 < shape_.size.height;
  // Row 0 has no high line above it and uses the one below twice; a last row without a partner
  // uses the one above twice.
  const std::int32_t* above = (y > 0 ? previous_vertical_high_ : vertical_high_).data();
  const std::int32_t* below = has_partner ? vertical_high_.data() : above;
  SampleRow& even = row_buffer(y);
  lift(even.data(), UPDATE.inverse(), {above, below}, even);
  // An odd row has to wait for the even row below it: precinct 2 finishes row 4, then row 3 from
  // rows 2 and 4. The ring must therefore still hold row y - 2.
  if (y > 0) lift(above, PREDICT.inverse(), {row(y - 2).data(), even.data()}, row_buffer(y - 1));
  if (y + 2 == shape_.size.height) {
    lift(below, PREDICT.inverse(), {even.data(), even.data()}, row_buffer(y + 1));
  }
}

void ForwardWavelet::start(const StreamFormat& format, std::size_t component) {
  shape_ = {format, component};
  rows_added_ = precinct_ = 0;
}

// Row 3 takes the slot of row 0, so precinct p must be taken before row 2p + 3 is added.
void ForwardWavelet::add_row(std::span<const std::int32_t> samples) { row(rows_added_++).assign(samples); }

void ForwardWavelet::take_precinct(PrecinctBands& bands) {
  const std::size_t y = 2 * precinct_++;
  if (!shape_.decomposed()) {
    if (y + 1 == shape_.size.height) clear(row(y + 1), shape_.size.width);
    for (const std::size_t line : {0, 1}) {
      quantize_coefficients(row(y + line), shape_.fraction_bits, bands[shape_.bands.first], line);
    }
    return;
  }
  analyse_rows(y);
  analyse_line(row(y), {shape_.bands.first, shape_.vertical_high_band()}, bands);
  analyse_line(vertical_high_, {shape_.vertical_high_band(), shape_.bands.end}, bands);
}

// Turns row y into the vertical-low line. A last row without a partner gets an empty vertical-high line.
void ForwardWavelet::analyse_rows(std::size_t y) {
  const bool has_partner = y + 1 < shape_.size.height;
  SampleRow& even = row(y);
  std::swap(vertical_high_, previous_vertical_high_);
  if (has_partner) {
    const SampleRow& next_even = y + 2 < shape_.size.height ? row(y + 2) : even;
    vertical_high_.resize(even.size());
    // Both even rows must still be unchanged here. Row y is updated only below, and row y + 2 not
    // before the next precinct.
    lift(row(y + 1).data(), PREDICT, {even.data(), next_even.data()}, vertical_high_);
  } else {
    clear(vertical_high_, even.size());
  }
  const std::int32_t* above = (y > 0 ? previous_vertical_high_ : vertical_high_).data();
  lift(even.data(), UPDATE, {above, has_partner ? vertical_high_.data() : above}, even);
}

void ForwardWavelet::analyse_line(std::span<const std::int32_t> line, BandRange range, PrecinctBands& bands) {
  // Works from the finest band down. `line` views the low half of the pass before, so that buffer
  // is swapped aside before low_ is written again.
  for (std::size_t band = range.end - 1; band > range.first; --band) {
    std::swap(low_, previous_low_);
    forward_dwt53(line, low_, high_);
    quantize_coefficients(high_, shape_.fraction_bits, bands[band], 0);
    line = low_;
  }
  quantize_coefficients(line, shape_.fraction_bits, bands[range.first], 0);
}

}  // namespace vl
