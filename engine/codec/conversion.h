// The level change between the two file types, expressed on wavelet coefficients.
#pragma once

#include <cstdint>
#include <vector>

namespace vl {

// Gain and offsets are Q16: the value times 65536.
struct CoefficientConversion {
  std::uint32_t gain = 1 << 16;
  std::vector<std::int32_t> offsets;  // one for each band of the layout

  std::int64_t apply(std::int64_t coefficient, std::size_t band) const {
    return (coefficient * gain + offsets[band] + (1 << 15)) >> 16;
  }
};

}  // namespace vl
