// The subcommands, one file each. They return the exit status; what they throw is reported by main.
#pragma once

#include "cli/args.h"

namespace vl {

// Clips

// Planning

// Pictures

// Single codestreams

}  // namespace vl
