// system-check: what this machine offers the engine, as one JSON line.
#include "base/parallel.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "resize/gpu_resizer.h"
#include "transcode/gpu_transcoder.h"

namespace vl {

int run_system_check(const Args&) {
  const bool gpu_transcoder = GpuTranscoder::create().has_value(),
             gpu_resize = GpuResizer::create().has_value();
  print_line(fmt::format(R"({{"gpu_transcoder":{},"gpu_resize":{},"cpu_threads":{}}})", gpu_transcoder,
                         gpu_resize, available_cores()));
  return 0;
}

}  // namespace vl
