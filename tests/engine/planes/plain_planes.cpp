/*
 * Decodes a codestream to a mosaic and takes a mosaic back to wavelet coefficients, one line or
 * site at a time, as a plain reference. Going in, decode_components dequantizes and synthesises
 * each row, then the columns, and components_to_bayer undoes the gains and the colour steps. Going
 * out, bayer_to_components and forward_transform do the inverse steps in the opposite order. The
 * lifting and colour steps reverse exactly, since each changes only samples that it doesn't read;
 * gains and fraction bits are rounded. Two helpers compare planes and average a patch.
 */
#include "planes/plain_planes.h"

#include <algorithm>
#include <cmath>

#include "codec/decoder.h"
#include "codec/quantizer.h"

namespace plain {
namespace {

using vl::BayerPlanes;
using Line = std::vector<std::int32_t>;

// The 5/3 steps on a line whose even samples are the low half and whose odd ones the high half.
void lift_every_other(Line& line, std::size_t first, int sign, int rounding, int shift) {
  // A single sample has no neighbour to be predicted from and stays as it is.
  if (line.size() < 2) return;
  for (std::size_t i = first; i < line.size(); i += 2) {
    // At either end the one neighbour that exists is used twice. In a line of five, sample 4 takes
    // sample 3 for both.
    const std::int32_t before = line[i > 0 ? i - 1 : 1], after = line[i + 1 < line.size() ? i + 1 : i - 1];
    line[i] += sign * ((before + after + rounding) >> shift);
  }
}

// The odd samples become differences first, and the even ones are then smoothed with those: 10, 14
// turns into 12, 4.
void analyse(Line& line) {
  lift_every_other(line, 1, -1, 0, 1);
  lift_every_other(line, 0, +1, 2, 2);
}

// Undoes analyse with the last step first: 12, 4 gives 10 from the even sample, then 14.
void synthesise(Line& line) {
  lift_every_other(line, 0, -1, 2, 2);
  lift_every_other(line, 1, +1, 0, 1);
}

// Works in place through a copied column, so it needs every row to be filled in already.
void transform_columns(BayerPlanes& planes, std::size_t plane, void (*transform)(Line&)) {
  Line column(planes.height);
  for (std::size_t x = 0; x < planes.width; ++x) {
    for (std::size_t y = 0; y < planes.height; ++y) column[y] = planes.row(plane, y)[x];
    transform(column);
    for (std::size_t y = 0; y < planes.height; ++y) planes.row(plane, y)[x] = column[y];
  }
}

// The bands of a precinct's row 0 or 1, coarsest first.
vl::BandRange bands_of_row(const vl::StreamFormat& format, std::size_t component, std::size_t row) {
  // With a vertical split the last two bands hold the high rows and the others the low ones.
  // Without it both rows share all the bands.
  const vl::BandRange all = format.layout.component_bands[component];
  if (!format.header.components[component].decomposed()) return all;
  return row == 0 ? vl::BandRange{all.first, all.end - 2} : vl::BandRange{all.end - 2, all.end};
}

Line dequantize(const vl::BandCoefficients& band, std::size_t row, int fraction_bits) {
  // A band with one line per precinct answers for row 1 as well.
  row = std::min(row, band.lines() - 1);
  Line line;
  for (const std::uint16_t code : band.coefficients(row)) {
    // The line's length so far is the index of the coefficient at hand, and dividing it by the
    // group size finds its bit-plane count.
    const std::uint32_t magnitude =
        vl::reconstruct_magnitude(code & vl::MAGNITUDE_MASK, band.gtli,
                                  band.gclis(row)[line.size() / vl::GROUP_SIZE], vl::Quantizer::UNIFORM);
    line.push_back(static_cast<std::int32_t>(magnitude << fraction_bits) * (code & vl::SIGN_BIT ? -1 : 1));
  }
  return line;
}

// Starts from the coarsest band and doubles the width with each further one: low samples go to the
// even places, high ones to the odd, and the line is synthesised. For an odd width the low half is
// one longer.
Line synthesise_row(const vl::PrecinctBands& bands, vl::BandRange range, std::size_t row, int fraction_bits) {
  Line line = dequantize(bands[range.first], row, fraction_bits);
  for (std::size_t band = range.first + 1; band < range.end; ++band) {
    const Line low = line, high = dequantize(bands[band], row, fraction_bits);
    line.resize(low.size() + high.size());
    for (std::size_t i = 0; i < line.size(); ++i) line[i] = (i % 2 ? high : low)[i / 2];
    synthesise(line);
  }
  return line;
}

void analyse_row(Line line, vl::BandRange range, int fraction_bits, std::vector<Line>& bands) {
  const auto store = [&](std::size_t band, std::int32_t value) {
    // Rounds halves away from zero: with 4 fraction bits 24 becomes 2 and -24 becomes -2. Values
    // are appended, so row 0 must come before row 1 where both share a band.
    bands[band].push_back(static_cast<std::int32_t>(std::lround(std::ldexp(value, -fraction_bits))));
  };
  // Finest band first, the reverse of synthesise_row; each round leaves the low half for the next.
  for (std::size_t band = range.end - 1; band > range.first; --band) {
    analyse(line);
    Line low;
    for (std::size_t i = 0; i < line.size(); ++i) i % 2 ? store(band, line[i]) : low.push_back(line[i]);
    line = low;
  }
  for (const std::int32_t value : line) store(range.first, value);
}

// One Star-Tetrix step on the mosaic. A tap that leaves the frame or its row of cells is mirrored.
struct ColourStep {
  std::size_t plane;
  bool diagonal;
  int shift, sign;
};

// The order counts, because later steps read planes that earlier ones changed. A shift of 2 gives
// the mean of the four taps, a shift of 3 half of it.
constexpr ColourStep FORWARD_STEPS[] = {{vl::PLANE_B, false, 2, -1},  {vl::PLANE_R, false, 2, -1},
                                        {vl::PLANE_G2, false, 2, +1}, {vl::PLANE_G1, false, 2, +1},
                                        {vl::PLANE_G1, true, 2, -1},  {vl::PLANE_G2, true, 3, +1}};

void apply(BayerPlanes& planes, ColourStep step, int direction) {
  const auto width = static_cast<int>(2 * planes.width), height = static_cast<int>(2 * planes.height);
  const auto site = [&](int x, int y) -> std::int32_t& {
    // Odd columns and odd rows choose the plane, and half the coordinates the cell in it.
    return planes.row(x % 2 + 2 * (y % 2), y / 2)[x / 2];
  };
  for (int y = static_cast<int>(step.plane / 2); y < height; y += 2) {
    for (int x = static_cast<int>(step.plane % 2); x < width; x += 2) {
      const auto tap = [&](int dx, int dy) {
        // On an even row the tap above would be in another row of cells, so the row below is read
        // twice; on an odd row it is the other way round. No row of cells thus depends on its
        // neighbours.
        const bool in_cell_row = y % 2 + dy == 0 || y % 2 + dy == 1;
        return site(x + dx >= 0 && x + dx < width ? x + dx : x - dx, in_cell_row ? y + dy : y - dy);
      };
      const std::int32_t sum = step.diagonal ? tap(-1, -1) + tap(1, -1) + tap(-1, 1) + tap(1, 1)
                                             : tap(-1, 0) + tap(1, 0) + tap(0, -1) + tap(0, 1);
      // Safe to do in place, as the taps all fall on planes other than the one being changed.
      site(x, y) += direction * step.sign * (sum >> step.shift);
    }
  }
}

// In units of 1/4096, so 4178 is a gain of about 1.02.
constexpr std::pair<std::size_t, std::int64_t> GAINS[] = {{vl::PLANE_R, 4178}, {vl::PLANE_B, 4339}};

}  // namespace

BayerPlanes decode_components(vl::ByteView codestream) {
  const vl::StreamFormat format = vl::parse_stream_format(codestream);
  const vl::CodestreamHeader& header = format.header;
  BayerPlanes planes({header.Wf / 2u, header.Hf / 2u});
  vl::PrecinctBands bands, above;
  std::size_t offset = header.slice_offset;
  for (std::size_t y = 0; y < planes.height; ++y) {
    // A precinct covers two rows, so one is decoded on every even row and serves the odd row after
    // it.
    if (y % 2 == 0) {
      const bool starts_slice = y / 2 % header.Hsl == 0;
      if (starts_slice) offset += vl::SLICE_HEADER_BYTES;
      // Copied before the call overwrites bands. The first precinct of a slice gets no
      // predecessor, since slices don't depend on each other.
      above = bands;
      offset =
          vl::decode_precinct_reference(codestream, offset, format, starts_slice ? nullptr : &above, bands);
    }
    for (std::size_t component = 0; component < vl::PLANE_COUNT; ++component) {
      std::ranges::copy(synthesise_row(bands, bands_of_row(format, component, y % 2), y % 2, header.Fq),
                        planes.row(component, y).begin());
    }
  }
  // Waits until all rows are there, because a column runs through every precinct.
  for (std::size_t component = 0; component < vl::PLANE_COUNT; ++component) {
    if (header.components[component].decomposed()) transform_columns(planes, component, synthesise);
  }
  return planes;
}

BayerPlanes components_to_bayer(BayerPlanes planes) {
  // Copies of the planes, so putting them back in another order can't overwrite one that is still
  // needed.
  const auto [y, cr, d, cb] = planes.planes;
  planes.planes = {cr, d, y, cb};
  for (const auto& [plane, gain] : GAINS) {
    for (std::int32_t& value : planes.planes[plane])
      value = static_cast<std::int32_t>((value * gain + 2048) >> 12);
  }
  // Counts down to 0 inclusive with an unsigned index, undoing the last forward step first.
  for (std::size_t i = std::size(FORWARD_STEPS); i-- > 0;) apply(planes, FORWARD_STEPS[i], -1);
  return planes;
}

BayerPlanes bayer_to_components(BayerPlanes planes) {
  for (const ColourStep& step : FORWARD_STEPS) apply(planes, step, +1);
  for (const auto& [plane, gain] : GAINS) {
    for (std::int32_t& value : planes.planes[plane]) {
      // Integer division cuts towards zero, so half the gain is added with the value's own sign to
      // round to the nearest: 1020 gives 1000 again, and -1020 gives -1000.
      value =
          static_cast<std::int32_t>((std::int64_t{value} * 4096 + (value < 0 ? -1 : 1) * (gain / 2)) / gain);
    }
  }
  const auto [cr, d, y, cb] = planes.planes;
  planes.planes = {y, cr, d, cb};
  return planes;
}

Coefficients forward_transform(const vl::StreamFormat& format, const BayerPlanes& components) {
  BayerPlanes planes = components;
  // An odd height is rounded up, so 5 rows make 3 precincts. The missing row 5 is analysed as a
  // line of zeros.
  Coefficients precincts((planes.height + 1) / 2, std::vector<Line>(format.layout.bands.size()));
  for (std::size_t component = 0; component < vl::PLANE_COUNT; ++component) {
    // Columns before rows, as decoding does rows before columns.
    if (format.header.components[component].decomposed()) transform_columns(planes, component, analyse);
    for (std::size_t y = 0; y < 2 * precincts.size(); ++y) {
      Line line(planes.width);
      if (y < planes.height) std::ranges::copy(planes.row(component, y), line.begin());
      analyse_row(line, bands_of_row(format, component, y % 2), format.header.Fq, precincts[y / 2]);
    }
  }
  return precincts;
}

}  // namespace plain

namespace support {

std::int64_t largest_difference(const vl::BayerPlanes& a, const vl::BayerPlanes& b) {
  if (a.size() != b.size()) throw std::invalid_argument("planes of different sizes");
  std::int64_t largest = 0;
  for (std::size_t plane = 0; plane < vl::PLANE_COUNT; ++plane) {
    for (std::size_t i = 0; i < a.planes[plane].size(); ++i) {
      // Widened before the subtraction, so that values far apart don't overflow.
      largest = std::max(largest, std::abs(std::int64_t{a.planes[plane][i]} - b.planes[plane][i]));
    }
  }
  return largest;
}

// Averages the middle half of a patch, away from its edges. The position is its centre, and all
// figures are fractions of the frame. Both ends are included: x = 0.5 and width = 0.25 on 320
// columns take 140 to 180, which is 41 of them.
double mean_around(const vl::BayerPlanes& planes, std::size_t plane, double x, double y, double width,
                   double height) {
  const auto at = [](double fraction, std::size_t count) {
    return static_cast<std::size_t>(fraction * static_cast<double>(count));
  };
  double sum = 0, count = 0;
  for (auto row = at(y - height / 4, planes.height); row <= at(y + height / 4, planes.height); ++row) {
    for (auto column = at(x - width / 4, planes.width); column <= at(x + width / 4, planes.width); ++column) {
      sum += planes.row(plane, row)[column];
      ++count;
    }
  }
  return sum / count;
}

}  // namespace support
