// The vector form of quantising and writing packets, for the encoder and the requantiser. It takes the usual
// cases only; when a function returns false, the caller drops what was appended and goes the plain way.
#pragma once

#include "codec/packet_lines.h"
#include "codec/quantizer.h"

namespace vl {

struct PacketTarget {
  const StreamFormat& format;
  QuantPair pair;
  Quantizer quantizer;
  PrecinctBands* kept = nullptr;  // shaped bands that receive what the packet should decode to
};

// Appends a packet of reconstructed values, which are zero past the width of each line.
bool try_encode_packet(const GroupColumns& values, const PacketLines& lines, const PacketTarget& target,
                       Bytes& out);

// Appends all the packets of a precinct.
bool try_encode_packets(const PrecinctBands& source, const PacketTarget& target, Bytes& out);

}  // namespace vl
