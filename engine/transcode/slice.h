// Transcodes and checks one slice.
#pragma once

#include "codec/bands.h"
#include "transcode/frame_job.h"

namespace vl {

// A worker's buffers. They fit themselves to each frame and stay usable after an error.
struct TranscodeScratch {
  PrecinctBands source, previous;  // this precinct and the one above
  PrecinctBands target;            // what the output should decode to
  PrecinctBands decoded;           // what it does decode to
};

// Appends the slice, with its header. The frame is the job's output_header, its slices in order, and then
// finish_codestream.
void transcode_slice(const FrameJob& job, const SliceSpan& slice, TranscodeScratch& scratch, Bytes& out);

}  // namespace vl
