// system-check: what this machine offers the engine, as one JSON line.
#include "base/parallel.h"
#include "cli/commands.h"
#include "cli/output.h"

namespace vl {

int run_system_check(const Args&) {
  const bool gpu_transcoder = false, gpu_resize = false;
  print_line(fmt::format(R"({{"gpu_transcoder":{},"gpu_resize":{},"cpu_threads":{}}})", gpu_transcoder,
                         gpu_resize, available_cores()));
  return 0;
}

}  // namespace vl
