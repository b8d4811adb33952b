// One frame made ready for transcoding: both headers and the place of every slice.
#pragma once

#include <vector>

#include "codec/layout.h"
#include "codec/slices.h"
#include "transcode/settings.h"

namespace vl {

// Read-only once made, so any number of workers can share it.
struct FrameJob {
  ByteView bytes;  // the source codestream, which must outlive the job
  TranscodeSettings settings;
  StreamFormat source;  // its layout carries the output's weights as out_weight
  Bytes output_header;  // the output up to its first slice, with the length still to be patched
  StreamFormat output;  // parsed from output_header
  std::vector<SliceSpan> slices;
};

// Fails for a stream that the transcoder does not support or whose slices do not add up.
FrameJob split_frame_slices(ByteView codestream, const TranscodeSettings& settings);

}  // namespace vl
