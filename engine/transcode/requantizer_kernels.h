// The requantiser's vector form.
#pragma once

#include "codec/conversion.h"
#include "codec/encoder_kernels.h"
#include "transcode/source_precinct.h"

namespace vl {

// Appends the packets of the new precinct. It takes well-formed input only: when it returns false, the caller
// drops what was appended and starts again with the plain form, which also finds the words for any fault.
bool try_requantize_packets(SourcePrecinct& source, const CoefficientConversion* conversion,
                            const PacketTarget& target, Bytes& out);

// Does what decode_band_gclis does for each of a packet's bands, on the same terms.
bool try_decode_packet_gclis(const SourcePrecinct& source, SourcePacket packet, const PacketInfo& info);

}  // namespace vl
