// The kinds of worker that the pipeline runs, and the choice among them.
#pragma once

#include "convert/gpu_workers.h"
#include "convert/pipeline.h"
#include "resize/resize_frame.h"
#include "transcode/settings.h"

namespace vl {

// `count` workers that stay in the quantised domain and share `threads` threads among them.
FrameWorkers make_requantisers(const TranscodeSettings& settings, std::size_t count, std::size_t threads);

// What is to become of a clip's frames.
struct EncoderConfig {
  TranscodeSettings transcode;
  ResizeSettings picture;  // the grid and the level tables, where the clip is to have them
  std::size_t threads = 1;
  std::size_t frames = 1;  // of the clip; no more workers than that are of use
  bool gpu = false;        // requantise on the GPU
};

// The quantised domain when that is possible, else by way of the picture. `first_frame` gives a codestream,
// and is only called when the choice depends on it.
FrameWorkers choose_workers(EncoderConfig config, const std::function<Bytes()>& first_frame, GpuTally& tally);

}  // namespace vl
