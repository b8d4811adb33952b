#include "codec/band_samples.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "base/error.h"
#include "codec/quantizer.h"

namespace vl {

void dequantize_band(const BandCoefficients& band, std::size_t row, unsigned fraction_bits,
                     std::span<std::int32_t> samples) {
  const auto codes = band.coefficients(row);
  const auto gclis = band.gclis(row);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::int32_t magnitude = reconstruct_magnitude(codes[i] & MAGNITUDE_MASK, band.gtli,
                                                         gclis[i / GROUP_SIZE], Quantizer::UNIFORM);
    samples[i] = (codes[i] & SIGN_BIT ? -magnitude : magnitude) << fraction_bits;
  }
}

void quantize_coefficients(std::span<const std::int32_t> samples, unsigned fraction_bits,
                           BandCoefficients& band, std::size_t row) {
  const auto codes = band.coefficients(row);
  const auto gclis = band.gclis(row);
  band.gtli = 0;
  std::ranges::fill(gclis, 0);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::uint64_t magnitude =
        (std::abs(std::int64_t{samples[i]}) + (1 << fraction_bits >> 1)) >> fraction_bits;
    if (magnitude > MAGNITUDE_MASK)
      throw Error("Wavelet coefficient exceeds the codestream's 15-bit magnitude range");
    codes[i] = magnitude | (magnitude != 0 && samples[i] < 0 ? SIGN_BIT : 0);
    gclis[i / GROUP_SIZE] = std::max<std::uint8_t>(gclis[i / GROUP_SIZE], std::bit_width(magnitude));
  }
}

}  // namespace vl
