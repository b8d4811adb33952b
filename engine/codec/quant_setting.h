// How coarsely precincts are coded.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>

#include "codec/header.h"

namespace vl {

// A magnitude has 15 bits, so GCLIs and truncation levels end here.
inline constexpr unsigned MAX_LEVEL = 15;

// The pair in a precinct's header. A higher Q is coarser; a higher R spares more bands one level.
struct QuantPair {
  std::uint8_t q = 0, r = 0;

  constexpr QuantPair finer() const {
    constexpr std::uint8_t LAST_REFINEMENT = 24;
    if (r < LAST_REFINEMENT) return {q, static_cast<std::uint8_t>(r + 1)};
    return {static_cast<std::uint8_t>(std::max(q - 1, 0)), 0};
  }
  bool operator==(const QuantPair&) const = default;
};

// The setting of a whole clip.
struct QuantSetting {
  std::uint8_t q = 5, r = 16;
  std::uint8_t mix = 0;  // 64ths of the precincts that take the next finer pair

  constexpr QuantPair pair() const { return {q, r}; }

  // Reversing the index's six low bits spreads the finer precincts evenly over the frame.
  constexpr QuantPair pair_for(std::size_t precinct) const {
    unsigned rank = 0;
    for (unsigned bit = 0; bit < 6; ++bit) rank = rank << 1 | (precinct >> bit & 1);
    return rank < mix ? pair().finer() : pair();
  }
  auto operator<=>(const QuantSetting&) const = default;
};

// How many low bits of a band's magnitudes are not coded (its GTLI).
constexpr std::uint8_t truncation_level(BandWeight weight, QuantPair pair) {
  return std::clamp<int>(pair.q - weight.gain - (weight.priority < pair.r ? 1 : 0), 0, MAX_LEVEL);
}

}  // namespace vl
