// The headers of a precinct and of its packets.
//
// precinct:  Lprc (24 bits)  Q  R  two mode bits a band  packets
// packet:    Dr (1)  Ldat (20)  Lcnt (20)  Lsgn (15)  [significance]  GCLIs  data  [signs]
#pragma once

#include "codec/layout.h"
#include "codec/quant_setting.h"

namespace vl {

inline constexpr std::size_t PACKET_HEADER_BYTES = 7;

constexpr std::size_t precinct_header_bytes(std::size_t band_count) { return 5 + ceil_div(band_count, 4); }

// How a band's GCLIs are coded, in packets that are not raw.
struct BandMode {
  bool significance = false;  // flags mark the runs of groups that have no GCLI code
  bool predicted = false;     // the codes are differences from the line above
};

struct PrecinctHeader {
  ByteView band_modes;  // points into the codestream
  std::size_t Lprc = 0;
  std::size_t header_len = 0;
  QuantPair pair;

  std::size_t size() const { return header_len + Lprc; }

  BandMode mode(std::size_t band) const {
    const unsigned bits = band_modes[band / 4] >> (6 - 2 * (band % 4));
    return {.significance = (bits & 2) != 0, .predicted = (bits & 1) != 0};
  }
};

// Whether the packets lie inside `bytes` is the caller's to check.
PrecinctHeader read_precinct_header(ByteView bytes, std::size_t offset, std::size_t band_count);

struct PacketHeader {
  bool raw = false;  // GCLIs take four bits each instead of unary codes
  std::size_t data_bytes = 0, gcli_bytes = 0, sign_bytes = 0;
};

// The writers' choice: raw GCLIs only when they take fewer bytes.
constexpr bool prefers_raw_gclis(std::size_t groups, std::size_t unary_bits) {
  return ceil_div(groups, 2) < ceil_div(unary_bits, 8);
}

// `from` holds PACKET_HEADER_BYTES.
PacketHeader load_packet_header(const std::uint8_t* from);
// Fails when a length does not fit its field.
void store_packet_header(std::uint8_t* to, const PacketHeader& header);

// Appends a precinct header with plain band modes and returns its position, for end_precinct.
std::size_t begin_precinct(Bytes& out, QuantPair pair, std::size_t band_count);
// After the last packet: fills in the length.
void end_precinct(Bytes& out, std::size_t start, std::size_t band_count);

}  // namespace vl
