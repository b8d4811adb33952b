/*
 * Reads and writes the headers in front of a precinct and of its packets. A packet header is
 * handled as one big-endian number, so the same shifts serve both directions. Writing a precinct
 * takes two calls around its packets: begin_precinct reserves a zeroed header and returns its
 * position, and end_precinct fills in the length once the packets are there.
 */
#include "codec/precinct.h"

#include "base/error.h"

namespace vl {
namespace {

constexpr std::size_t MAX_PRECINCT_BYTES = (1 << 24) - 1;
constexpr std::size_t MAX_SUB_PACKET_BYTES = (1 << 20) - 1;
constexpr std::size_t MAX_SIGN_BYTES = (1 << 15) - 1;

// Where the fields of a packet header end, in a number made of its 56 bits.
constexpr unsigned RAW_SHIFT = 55, DATA_SHIFT = 35, GCLI_SHIFT = 15;

}  // namespace

PrecinctHeader read_precinct_header(ByteView bytes, std::size_t offset, std::size_t band_count) {
  const std::size_t length = precinct_header_bytes(band_count);
  // Testing the offset first keeps the subtraction from wrapping below zero.
  if (offset > bytes.size() || length > bytes.size() - offset) {
    throw Error::format("Precinct header at {} is truncated", offset);
  }
  const ByteView header = bytes.subspan(offset, length);
  // The four-byte load takes in Q as its lowest byte, and the shift drops it again.
  return {.band_modes = header.subspan(5),
          .Lprc = load_be<std::uint32_t>(header.data()) >> 8,
          .header_len = length,
          .pair = {header[3], header[4]}};
}

PacketHeader load_packet_header(const std::uint8_t* from) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < PACKET_HEADER_BYTES; ++i) bits = bits << 8 | from[i];
  return {.raw = (bits >> RAW_SHIFT) != 0,
          .data_bytes = bits >> DATA_SHIFT & MAX_SUB_PACKET_BYTES,
          .gcli_bytes = bits >> GCLI_SHIFT & MAX_SUB_PACKET_BYTES,
          .sign_bytes = bits & MAX_SIGN_BYTES};
}

void store_packet_header(std::uint8_t* to, const PacketHeader& header) {
  // A longer value would spill into the bits of the field above it.
  if (header.data_bytes > MAX_SUB_PACKET_BYTES || header.gcli_bytes > MAX_SUB_PACKET_BYTES ||
      header.sign_bytes > MAX_SIGN_BYTES) {
    throw Error("Packet length exceeds long-header fields");
  }
  std::uint64_t bits = std::uint64_t{header.raw} << RAW_SHIFT | header.data_bytes << DATA_SHIFT |
                       header.gcli_bytes << GCLI_SHIFT | header.sign_bytes;
  for (std::size_t i = PACKET_HEADER_BYTES; i-- > 0; bits >>= 8) to[i] = bits & 0xFF;
}

std::size_t begin_precinct(Bytes& out, QuantPair pair, std::size_t band_count) {
  const std::size_t start = out.size();
  out.resize(start + precinct_header_bytes(band_count), 0);
  out[start + 3] = pair.q;
  out[start + 4] = pair.r;
  return start;
}

void end_precinct(Bytes& out, std::size_t start, std::size_t band_count) {
  // Everything after the reserved header counts, so nothing but this precinct's packets may have
  // been appended since begin_precinct.
  const std::size_t length = out.size() - start - precinct_header_bytes(band_count);
  if (length > MAX_PRECINCT_BYTES) throw Error("Precinct length overflow");
  out[start] = length >> 16;
  store_be<std::uint16_t>(&out[start + 1], length & 0xFFFF);
}

}  // namespace vl
