// The launches that make up each stage of a resize.
#pragma once

#include "compute/run.h"
#include "resizer/plan_check.h"

namespace vl::gpu {

extern const char* const TAPS_SOURCE;

class ResizeStages {
 public:
  enum Direction { Inverse, Forward };

  // `serial` picks the plain kernels, which give the same integers and are kept for comparison.
  ResizeStages(Run& run, bool serial) : run_(run), serial_(serial) {}

  void horizontal_wavelet(const Picture& picture, Direction direction);
  void vertical_wavelet(const Picture& picture, Direction direction);
  void colour_transform(const Side& side, Direction direction);
  void resample(const Side& from, const Side& to, std::uint32_t kx, std::uint32_t ky);
  void quantise(const Picture& picture, std::uint32_t fq);

 private:
  Run& run_;
  bool serial_;
};

}  // namespace vl::gpu
