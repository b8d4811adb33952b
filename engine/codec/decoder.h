// Decodes precincts into bands. This is also the decoder that checks the requantiser's output, so the two
// share no code that reads packets.
#pragma once

#include "codec/bands.h"

namespace vl {

// Decodes the precinct at `offset` into `bands`, which it shapes, and returns the next precinct's offset.
// `previous` is the precinct above in the same slice, or null. A caller keeps two sets and swaps them.
std::size_t decode_precinct(ByteView bytes, std::size_t offset, const StreamFormat& format,
                            const PrecinctBands* previous, PrecinctBands& bands);

// The same for a precinct of the output, read through the source's format and its layout's out_weight.
std::size_t decode_output_precinct(ByteView bytes, std::size_t offset, const StreamFormat& format,
                                   const PrecinctBands* previous, PrecinctBands& bands);

// The plain definition, which decode_precinct equals on every input.
std::size_t decode_precinct_reference(ByteView bytes, std::size_t offset, const StreamFormat& format,
                                      const PrecinctBands* previous, PrecinctBands& bands);

}  // namespace vl
