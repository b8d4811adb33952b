// The engine as a filter: codestreams from standard input to standard output, in the same order, each behind
// its length as a big-endian u32.
#pragma once

#include "transcode/settings.h"

namespace vl {

// Works on `frames_in_flight` frames at once. Returns when the input ends between two frames.
void transcode_stream(const TranscodeSettings& settings, std::size_t threads, std::size_t frames_in_flight);

// The same on the GPU, with VLG_FRAMES frames at once. Ends with a line of figures on standard error.
void transcode_stream_on_gpu(const TranscodeSettings& settings, std::size_t threads);

}  // namespace vl
