// The fidelity metrics on whole planes, one pixel at a time, for the streaming form to be held to.
#pragma once

#include "plan/score.h"
#include "planes/bayer_planes.h"

namespace support {

vl::FidelityScore measure_fidelity_plainly(const vl::BayerPlanes& source, const vl::BayerPlanes& decoded);

}  // namespace support
