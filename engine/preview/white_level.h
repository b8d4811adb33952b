// The code value at which a frame's highlights clip.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "planes/bayer_planes.h"

namespace vl {

// The white level that is assumed when a frame holds nothing brighter.
inline constexpr std::int32_t NOMINAL_WHITE = 32768;

// Finds the level on which a frame's bright, flat blocks agree, as its rows pass by.
class WhiteLevelMeter {
 public:
  explicit WhiteLevelMeter(PlaneSize size);

  // Takes the rows from the top.
  void add_row(const PlaneRows& rows);
  // Nothing when there are few such blocks, or they disagree.
  std::optional<std::int32_t> estimate();

 private:
  std::size_t step_;  // only every so many blocks are looked at, across and down
  std::size_t rows_added_ = 0;
  BayerPlanes blocks_;  // the row of blocks that is being filled
  std::vector<std::int32_t> levels_;
};

std::optional<std::int32_t> estimate_white_level(const BayerPlanes& frame);

// The frame's `estimate`; without one, about its brightest value and at least NOMINAL_WHITE.
std::int32_t clip_level(const BayerPlanes& frame, std::optional<std::int32_t> estimate);

// Values from here up count as clipped. Without an estimate, none does.
std::int32_t clip_threshold(std::optional<std::int32_t> estimate);

}  // namespace vl
