// bayer-dump FILE FRAME OUT: a decoded frame's four planes, sample for sample.
#include "cli/lab/commands.h"
#include "cli/lab/frames.h"
#include "movie/samples.h"
#include "planes/plane_decoder.h"

namespace vl {

int run_bayer_dump(const Args& args) {
  const auto frame = require_number<std::uint64_t>(args[2]);
  const VideoSamples samples(args[1]);
  if (frame >= samples.count()) throw Error("frame out of range");
  write_dump_of(args[1], args[3], plane_dump(decode_bayer_planes(codestream_of(samples.read(frame)))));
  return 0;
}

}  // namespace vl
