// The content of one precinct: for each band, its lines of quantised coefficients.
#pragma once

#include <span>
#include <vector>

#include "codec/layout.h"

namespace vl {

// A coefficient is a sign bit over a magnitude whose bits below the band's truncation level are clear.
inline constexpr std::uint16_t SIGN_BIT = 0x8000;
inline constexpr std::uint16_t MAGNITUDE_MASK = 0x7FFF;

// Coefficients are coded in groups that share a GCLI: the bit length of their largest magnitude.
inline constexpr std::size_t GROUP_SIZE = 4;

// The most code groups that a vector kernel takes in one step.
inline constexpr std::size_t MAX_VECTOR_GROUPS = 64;

constexpr int signed_value(std::uint16_t code) { return code & SIGN_BIT ? -(code & MAGNITUDE_MASK) : code; }

// In memory every line goes on to a multiple of MAX_VECTOR_GROUPS, so that kernels need no tail loops.
// The coefficients past the band's width are always zero.
class BandCoefficients {
 public:
  std::uint8_t gtli = 0;  // the truncation level
  // A decoded magnitude had more than 15 bits, of which only the low ones are here.
  bool overflowed = false;

  // Takes the band's size. When that is a change, all becomes zero.
  void shape(const BandInfo& band);

  std::size_t lines() const { return lines_; }

  std::span<std::uint8_t> gclis(std::size_t row) { return {gclis_.data() + row * stride_, groups_}; }
  std::span<const std::uint8_t> gclis(std::size_t row) const {
    return {gclis_.data() + row * stride_, groups_};
  }

  std::span<std::uint16_t> coefficients(std::size_t row) {
    return {coefficients_.data() + row * stride_ * GROUP_SIZE, width_};
  }
  std::span<const std::uint16_t> coefficients(std::size_t row) const {
    return {coefficients_.data() + row * stride_ * GROUP_SIZE, width_};
  }

 private:
  std::size_t width_ = 0, groups_ = 0, lines_ = 0;
  std::size_t stride_ = 0;  // in code groups
  Buffer<std::uint8_t> gclis_;
  Buffer<std::uint16_t> coefficients_;
};

// In the layout's band order. Reused from precinct to precinct, it allocates only when the layout changes.
using PrecinctBands = std::vector<BandCoefficients>;

void shape_bands(PrecinctBands& bands, const PacketLayout& layout);

}  // namespace vl
