// Requantises a frame codestream without leaving the quantised domain.
#pragma once

#include "transcode/settings.h"
#include "transcode/slice.h"

namespace vl {

// Spreads the slices over up to `threads` threads (at most 16; 0 and 1 mean the caller's alone).
Bytes transcode_frame(ByteView codestream, const TranscodeSettings& settings, std::size_t threads = 1);

// On the caller's thread, for a worker that keeps its buffers from frame to frame. Replaces `out`.
void transcode_frame(ByteView codestream, const TranscodeSettings& settings, TranscodeScratch& scratch,
                     Bytes& out);

}  // namespace vl
