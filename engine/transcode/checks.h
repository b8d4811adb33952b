// Three ways to read an output precinct back and compare it with what it should hold. Each fails on a
// difference. `decoded` is scratch.
#pragma once

#include "codec/bands.h"

namespace vl {

// Reads it as any decoder would: through the format that is parsed from the output's own header.
void independent_decoder_check(ByteView precinct, const PrecinctBands& expected, const StreamFormat& output,
                               PrecinctBands& decoded);

// Reads it through the source's format, with the weights that the transcoder meant to write.
void second_decoder_check(ByteView precinct, const PrecinctBands& expected, const StreamFormat& source,
                          PrecinctBands& decoded);

// Accepts only the syntax that the transcoder writes, without any padding.
void fast_verifier_check(ByteView precinct, const PrecinctBands& expected, const StreamFormat& source);

}  // namespace vl
