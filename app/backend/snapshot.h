// Gathers what the views show from the parts of the back end, and changes nothing.
#pragma once

#include "backend/services.h"
#include "model/tamber_state.h"

namespace velmora {

TamberState takeSnapshot(const Services& services);

}  // namespace velmora
