// The settings among which the planner and the guard choose.
#pragma once

#include <array>

#include "codec/quant_setting.h"

namespace vl {

inline constexpr QuantPair FINEST_PAIR = {2, 24}, COARSEST_PAIR = {6, 8};

// Finest first. Each candidate is the next finer pair of the one after it.
inline constexpr auto CANDIDATE_LADDER = [] {
  std::array<QuantSetting, 117> ladder;
  QuantPair pair = COARSEST_PAIR;
  for (std::size_t i = ladder.size(); i-- > 0; pair = pair.finer()) ladder[i] = {pair.q, pair.r};
  return ladder;
}();
static_assert(CANDIDATE_LADDER.front().pair() == FINEST_PAIR);

// The setting that a resized conversion takes for a ratio, without measuring.
constexpr QuantSetting fixed_setting(double ratio) {
  if (ratio <= 1.9) return {4, 8};
  if (ratio <= 2.3) return {5, 15};
  if (ratio <= 2.7) return {5, 14};
  if (ratio <= 3.4) return {5, 12};
  return {5, 4};
}

}  // namespace vl
