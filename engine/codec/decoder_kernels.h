// Inside the decoder: what its plain and its vector form both start from.
#pragma once

#include <algorithm>

#include "codec/bands.h"
#include "codec/precinct.h"

namespace vl {

// The decoder's own reading of a packet header.
struct PacketLengths {
  bool raw;
  std::size_t data, gclis, signs;

  static PacketLengths from_bits(std::uint64_t header) {
    return {(header >> 55) != 0, header >> 35 & 0xFFFFF, header >> 15 & 0xFFFFF, header & 0x7FFF};
  }
};

// A group's GCLI is predicted as the greater of the one above and `floor`.
struct LineAbove {
  const std::uint8_t* gclis = nullptr;  // null when the line is not predicted
  std::uint8_t floor = 0;
};

// A precinct that is known to lie inside `bytes`.
struct PrecinctSource {
  ByteView bytes;
  std::size_t first_packet, end;
  PrecinctHeader header;
  const StreamFormat& format;
  const PrecinctBands* previous;

  LineAbove line_above(const PrecinctBands& bands, std::size_t band, std::size_t row) const {
    if (!header.mode(band).predicted || (row == 0 && !previous)) return {};
    if (row == 1) return {bands[band].gclis(0).data(), bands[band].gtli};
    const BandCoefficients& above = (*previous)[band];
    return {above.gclis(above.lines() - 1).data(), std::max(above.gtli, bands[band].gtli)};
  }
};

// Decodes into bands that have their shapes and truncation levels. It takes well-formed input only: when it
// returns false, the caller starts again with the plain form, which also finds the words for any fault.
bool try_decode_packets(const PrecinctSource& source, PrecinctBands& bands);

}  // namespace vl
