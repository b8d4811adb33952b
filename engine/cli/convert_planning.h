// Chooses the setting of a conversion that asks for a size rather than for a Q and an R.
#pragma once

#include "cli/args.h"
#include "convert/convert.h"

namespace vl {

// With --camera-level or --target-ratio, sets the options' quantisation and fidelity record and says on
// standard error how it came to them. Returns 0, or the exit status when the clip cannot be read.
int plan_conversion(const Args& args, ConvertOptions& options);

}  // namespace vl
