// The laboratory: subcommands for looking inside clips and for measuring the codec. The application starts
// none of them.
#pragma once

#include "cli/args.h"

namespace vl {

// Looking inside a clip
int run_nrmt(const Args& args);
int run_bands(const Args& args);
int run_qr_hist(const Args& args);
int run_planestats(const Args& args);
int run_planedump(const Args& args);
int run_bayer_dump(const Args& args);

// Comparing two clips
int run_planediff(const Args& args);
int run_coef_cmp(const Args& args);
int run_lab_cmp(const Args& args);

// Trying settings
int run_fidelity_sweep(const Args& args);
int run_lab_eval(const Args& args);
int run_wgt_eval(const Args& args);
int run_coeffconv(const Args& args);

}  // namespace vl
