// Which bands a precinct holds and how they are split into packets. It all follows from the main header.
#pragma once

#include <vector>

#include "codec/header.h"

namespace vl {

struct BandInfo {
  std::size_t component = 0;
  std::size_t band = 0;        // index within the component
  std::size_t width = 0;       // coefficients in a line
  std::size_t groups = 0;      // code groups in a line
  std::size_t sig_groups = 0;  // significance groups in a line
  std::size_t lines = 1;       // in one precinct: 2 for an undecomposed component
  BandWeight weight;           // of the codestream being read
  BandWeight out_weight;       // of the codestream being written
};

// Indices into PacketLayout::bands.
struct BandRange {
  std::size_t first = 0, end = 0;

  std::size_t size() const { return end - first; }
};

// A line split by the greatest number of levels that a header can give.
inline constexpr std::size_t MAX_PACKET_BANDS = 16;

struct PacketInfo {
  std::size_t first_band = 0, end_band = 0;
  std::size_t component = 0;
  std::size_t line = 0;

  // The line of `band` that this packet carries.
  std::size_t row_of(const BandInfo& band) const { return band.lines == 2 ? line : 0; }
};

struct PacketLayout {
  // Component by component. Within a decomposed one: the vertical-low line from its coarsest band to its
  // finest, then the low and the high half of the vertical-high line.
  std::vector<BandInfo> bands;
  std::vector<PacketInfo> packets;  // in stream order
  std::vector<BandRange> component_bands;
};

PacketLayout build_packet_layout(const CodestreamHeader& header);

// The band indices in the order of the header's weight table: as the packets first reach them.
std::vector<std::size_t> weight_order(const PacketLayout& layout);

// All that is needed to read or write a codestream's precincts.
struct StreamFormat {
  CodestreamHeader header;
  PacketLayout layout;
};

StreamFormat parse_stream_format(ByteView codestream);
// The same for a main header that no slice follows yet.
StreamFormat parse_bare_header(ByteView header_bytes);

}  // namespace vl
