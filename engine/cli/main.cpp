// velmora-engine: picks the subcommand by the first argument.
#include <csignal>
#include <cstdio>

#include "base/json.h"
#include "cli/commands.h"

namespace vl {
namespace {

struct Subcommand {
  std::string_view name;
  // With fewer arguments, the name included, the first is taken for a codestream's file name instead.
  std::size_t least_arguments;
  int (*run)(const Args&);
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
};

int engine_main(const Args& args) {
  for (const Subcommand& subcommand : SUBCOMMANDS) {
    if (args.size() >= subcommand.least_arguments && args[0] == subcommand.name) return subcommand.run(args);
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
