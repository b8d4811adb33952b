// Pictures that replace a decoded frame when the resizer itself is being measured.
#pragma once

#include <optional>
#include <vector>

#include "planes/bayer_planes.h"

namespace vl {

class TestPattern {
 public:
  // VL_SYNTH_EDGE asks for a checkerboard. Else VL_SYNTH_RAMP asks for ramps from VL_SYNTH_LO to VL_SYNTH_HI
  // in four bands: red, green, blue and grey.
  static std::optional<TestPattern> from_environment();

  // Valid until the next call.
  PlaneRows row(PlaneSize size, std::size_t y);

 private:
  PlaneRows checkerboard_row(std::size_t y);
  PlaneRows ramp_row(std::size_t band);

  bool checkerboard_ = false;
  std::int64_t ramp_lo_ = 0, ramp_hi_ = 0;
  std::vector<std::int32_t> lit_, black_;
};

}  // namespace vl
