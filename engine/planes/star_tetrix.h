// The Star-Tetrix colour transform between Bayer planes and the codestream's four components. All its taps
// stay within one row of cells, so it works a row at a time.
#pragma once

#include "planes/bayer_planes.h"
#include "planes/row_kernels.h"

namespace vl {

// The components in stream order: brightness, red difference, difference of the greens, blue difference.
inline constexpr std::size_t COMPONENT_Y = 0, COMPONENT_CR = 1, COMPONENT_D = 2, COMPONENT_CB = 3;

// The lifting steps invert exactly; the gains on the two colour differences may lose 1.
// The rows returned stay valid until the next call.
class StarTetrix {
 public:
  PlaneRows components_to_bayer(const PlaneRows& components);
  PlaneRows bayer_to_components(const PlaneRows& bayer);

 private:
  void resize(std::size_t width);
  // Changes one plane by its neighbours in the others, reading its own samples from `samples`.
  void lift_axial(std::size_t plane, LiftingStep step, const std::int32_t* samples);
  void lift_diagonal(std::size_t plane, LiftingStep step, const std::int32_t* samples);
  Neighbours left_and_right(std::size_t plane, std::size_t neighbour);

  std::array<SampleRow, PLANE_COUNT> rows_;  // in plane order: each component lives in one plane's place
};

}  // namespace vl
