// Between a band's coded lines and the signed samples that the wavelet transform works on.
#pragma once

#include <cstdint>
#include <span>

#include "codec/bands.h"

namespace vl {

// Reconstructs one line with the uniform inverse quantiser and shifts it left by `fraction_bits`.
// `samples` has the band's width.
void dequantize_band(const BandCoefficients& band, std::size_t row, unsigned fraction_bits,
                     std::span<std::int32_t> samples);

// Rounds `fraction_bits` away (halves away from zero) and stores the line, untruncated, with its GCLIs.
// `band` has been shaped and `samples` has its width. Fails when a magnitude needs more than 15 bits.
void quantize_coefficients(std::span<const std::int32_t> samples, unsigned fraction_bits,
                           BandCoefficients& band, std::size_t row);

}  // namespace vl
