/*
 * Transcodes a frame as header, slices in order, and a final step that completes the codestream
 * once its whole length is there. With one worker the slices are appended straight to the output;
 * with more, each goes to its own buffer and they are joined afterwards.
 */
#include "transcode/frame.h"

#include <algorithm>

#include "base/parallel.h"

namespace vl {
namespace {

// Room for as many bytes as the source has, so that the buffer seldom has to move.
void begin_output(const FrameJob& job, Bytes& out) {
  resize_for_overwrite(out, job.bytes.size());
  // Keeps the capacity but drops the size, so that appending starts at the front.
  out.clear();
  append(out, job.output_header);
}

}  // namespace

void transcode_frame(ByteView codestream, const TranscodeSettings& settings, TranscodeScratch& scratch,
                     Bytes& out) {
  const FrameJob job = split_frame_slices(codestream, settings);
  begin_output(job, out);
  for (const SliceSpan& slice : job.slices) transcode_slice(job, slice, scratch, out);
  finish_codestream(out);
}

Bytes transcode_frame(ByteView codestream, const TranscodeSettings& settings, std::size_t threads) {
  Bytes out;
  std::vector<TranscodeScratch> scratch(std::clamp<std::size_t>(threads, 1, MAX_THREADS));
  if (scratch.size() == 1) {
    transcode_frame(codestream, settings, scratch[0], out);
    return out;
  }
  const FrameJob job = split_frame_slices(codestream, settings);
  std::vector<Bytes> slices(job.slices.size());
  // Scratch belongs to a worker and output to a slice, so the order in which slices finish does
  // not affect the result.
  parallel_for(slices.size(), scratch.size(), [&](std::size_t slice, std::size_t worker) {
    transcode_slice(job, job.slices[slice], scratch[worker], slices[slice]);
  });
  begin_output(job, out);
  for (const Bytes& slice : slices) append(out, slice);
  finish_codestream(out);
  return out;
}

}  // namespace vl
