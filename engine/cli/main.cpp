// velmora-engine: picks the subcommand by the first argument.
#include <csignal>
#include <cstdio>

#include "base/json.h"
#include "cli/commands.h"
#include "cli/lab/commands.h"

namespace vl {
namespace {

struct Subcommand {
  std::string_view name;
  // With fewer arguments, the name included, the first is taken for a codestream's file name instead.
  std::size_t least_arguments;
  int (*run)(const Args&);
  std::size_t most_arguments = SIZE_MAX;  // with more, likewise
};

const std::vector<Subcommand> SUBCOMMANDS = {
    // Clips
    {"convert", 1, run_convert},
    {"rewrap", 3, run_rewrap},
    {"excerpt", 3, run_excerpt},
    {"inspect", 1, run_inspect},

    // Planning
    {"probe", 2, run_probe},
    {"system-check", 1, run_system_check},

    // Pictures
    {"preview", 3, run_preview},
    {"previewd", 1, run_previewd},
    {"player", 2, run_player},

    // Laboratory
    {"nrmt", 2, run_nrmt},
    {"bands", 2, run_bands},
    {"qr-hist", 2, run_qr_hist},
    {"planestats", 2, run_planestats},
    {"planedump", 4, run_planedump},
    {"bayer-dump", 4, run_bayer_dump, 4},
    {"planediff", 3, run_planediff},
    {"coef-cmp", 4, run_coef_cmp},
    {"lab-cmp", 5, run_lab_cmp},
    {"fidelity-sweep", 2, run_fidelity_sweep},
    {"lab-eval", 5, run_lab_eval},
    {"wgt-eval", 7, run_wgt_eval},
    {"coeffconv", 5, run_coeffconv},
};

int engine_main(const Args& args) {
  for (const Subcommand& subcommand : SUBCOMMANDS) {
    const bool fits = args.size() >= subcommand.least_arguments && args.size() <= subcommand.most_arguments;
    if (fits && args[0] == subcommand.name) return subcommand.run(args);
  }
  return run_single_codestream(args);
}

}  // namespace
}  // namespace vl

int main(int argc, char** argv) {
  // A closed pipe or a file-size limit is an error to report, not a reason to die in the middle of a file.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    return vl::engine_main(vl::Args({argv + 1, argv + argc}));
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "Error: %s\n", vl::json_string(vl::error_text(failure)).c_str());
    return 1;
  }
}
