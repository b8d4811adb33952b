// Writes precincts. Our codestreams use neither significance flags nor prediction.
#pragma once

#include "codec/bands.h"
#include "codec/quant_setting.h"
#include "codec/quantizer.h"

namespace vl {

// Appends a precinct that holds `bands` as they are; `pair` only goes into its header.
void write_precinct_packets(const PrecinctBands& bands, const StreamFormat& format, QuantPair pair,
                            Bytes& out);

// Appends what quantize_precinct_bands and write_precinct_packets would make of `source`. It is fast for
// untruncated bands and Quantizer::UNIFORM, and then allocates nothing but room in `out`.
void encode_precinct(const PrecinctBands& source, const StreamFormat& format, QuantPair pair,
                     Quantizer quantizer, Bytes& out);

}  // namespace vl
