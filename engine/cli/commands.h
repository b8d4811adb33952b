// The subcommands, one file each. They return the exit status; what they throw is reported by main.
#pragma once

#include "cli/args.h"

namespace vl {

// Clips
int run_convert(const Args& args);
int run_rewrap(const Args& args);
int run_excerpt(const Args& args);
int run_inspect(const Args& args);

// Planning
int run_probe(const Args& args);
int run_system_check(const Args& args);

// Pictures
int run_preview(const Args& args);
int run_previewd(const Args& args);
int run_player(const Args& args);

// Single codestreams
int run_single_codestream(const Args& args);

}  // namespace vl
