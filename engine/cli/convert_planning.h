// Chooses the setting of a conversion that asks for a size rather than for a Q and an R.
#pragma once

#include "cli/args.h"
#include "convert/convert.h"

namespace vl {

// The tables of --remap, when it is given.
std::shared_ptr<const RemapTables> remap_option(const Args& args);

// With --camera-level or --target-ratio, sets the options' quantisation and fidelity record and says on
// standard error how it came to them. When it measures, it also sets the options' remap tables, those of
// --remap, so that the conversion runs with the tables that it measured. Returns 0, or the exit status when
// the clip cannot be read.
int plan_conversion(const Args& args, ConvertOptions& options);

}  // namespace vl
