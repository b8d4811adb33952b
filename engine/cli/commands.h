// The subcommands, one file each. They return the exit status; what they throw is reported by main.
#pragma once

#include "cli/args.h"

namespace vl {

// Clips
int run_inspect(const Args& args);

// Planning

// Pictures

// Single codestreams
int run_single_codestream(const Args& args);

}  // namespace vl
