// inspect FILE: what kind of clip this is, as one JSON line.
#include "cli/commands.h"
#include "cli/output.h"
#include "movie/summary.h"

namespace vl {

int run_inspect(const Args& args) {
  constexpr int NOT_A_CLIP = 2;
  if (args.size() < 2) throw Error("inspect needs a file");
  return run_driver([&] { print_line(inspect_clip(args[1])); }, NOT_A_CLIP);
}

}  // namespace vl
