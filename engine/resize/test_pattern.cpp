/*
 * Makes the rows of a synthetic picture one at a time, from settings read once from the
 * environment. The four planes of a row are views of two buffers, one with the pattern and one at
 * black level, so several planes can share a buffer.
 */
#include "resize/test_pattern.h"

#include "base/error.h"
#include "base/text.h"

namespace vl {

std::optional<TestPattern> TestPattern::from_environment() {
  TestPattern pattern;
  pattern.checkerboard_ = env_present("VL_SYNTH_EDGE");
  if (!pattern.checkerboard_ && !env_present("VL_SYNTH_RAMP")) return std::nullopt;
  pattern.ramp_lo_ = env_number<std::int32_t>("VL_SYNTH_LO").value_or(-16600);
  pattern.ramp_hi_ = env_number<std::int32_t>("VL_SYNTH_HI").value_or(40000);
  return pattern;
}

PlaneRows TestPattern::row(PlaneSize size, std::size_t y) {
  lit_.resize(size.width);
  black_.resize(size.width, BLACK_LEVEL);
  // Quarters of the height pick the band: of 8 rows, 0 and 1 give band 0, and 6 and 7 give band 3.
  return checkerboard_ ? checkerboard_row(y) : ramp_row(4 * y / size.height);
}

PlaneRows TestPattern::checkerboard_row(std::size_t y) {
  constexpr std::size_t SQUARE = 37;
  constexpr std::int32_t BRIGHT = 39000, DARK = -15000;
  for (std::size_t x = 0; x < lit_.size(); ++x) lit_[x] = (x / SQUARE + y / SQUARE) % 2 == 0 ? BRIGHT : DARK;
  return {lit_, lit_, lit_, lit_};
}

PlaneRows TestPattern::ramp_row(std::size_t band) {
  const std::int64_t last = std::ssize(lit_) - 1;
  // A single sample would make the division below one by zero.
  if (last < 1) throw Error("Frame is too narrow for a ramp");
  std::int64_t x = 0;
  for (auto& sample : lit_) sample = static_cast<std::int32_t>(ramp_lo_ + x++ * (ramp_hi_ - ramp_lo_) / last);
  switch (band) {
    case 0: return {lit_, black_, black_, black_};
    case 1: return {black_, lit_, lit_, black_};
    case 2: return {black_, black_, black_, lit_};
    default: return {lit_, lit_, lit_, lit_};
  }
}

}  // namespace vl
