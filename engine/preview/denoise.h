// Averages a frame with its neighbours in time, wherever the picture did not move.
#pragma once

#include <array>
#include <span>

#include "planes/bayer_planes.h"

namespace vl {

// Per plane, how far a 3 × 3 mean may change between frames and still be only noise.
using NoiseSigmas = std::array<float, 4>;

NoiseSigmas estimate_noise_sigmas(const BayerPlanes& frame);

// `neighbours` are in clip order; those of another size are left out. `result`'s memory is reused.
void denoise_frame(const BayerPlanes& frame, std::span<const BayerPlanes> neighbours,
                   const NoiseSigmas& sigmas, BayerPlanes& result);

}  // namespace vl
