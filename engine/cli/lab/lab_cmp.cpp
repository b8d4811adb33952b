// lab-cmp A B ROI FRAME...: the picture metrics of B's frames against A's.
#include "cli/lab/commands.h"
#include "cli/lab/frames.h"
#include "cli/lab/picture_metrics.h"
#include "cli/output.h"
#include "planes/plane_decoder.h"

namespace vl {

int run_lab_cmp(const Args& args) {
  const Roi roi = parse_roi(args[3]);
  for (const std::string& text : args.from(4)) {
    const auto frame = require_number<std::uint64_t>(text);
    const Bytes a = read_clip_frame(args[1], frame), b = read_clip_frame(args[2], frame);
    const BayerPlanes reference = decode_bayer_planes(a);
    print_line(fmt::format(R"({{"frame":{},{}}})", frame,
                           compare_frames(reference, decode_bayer_planes(b), b.size(), roi)));
  }
  return 0;
}

}  // namespace vl
