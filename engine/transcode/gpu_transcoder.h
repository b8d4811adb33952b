// Requantises whole frames on the GPU, to the same bytes as transcode_frame. The precincts that the settings
// sample are also made and checked on the CPU, and the GPU's must equal them.
#pragma once

#include <optional>

#include "base/bytes.h"
#include "transcode/settings.h"

namespace vl {

// Where a GPU transcoder's time has gone, in seconds.
struct GpuTimes {
  double prepare = 0, prepass = 0, run = 0, assemble = 0;
  double execution = 0;  // the part of `run` that the device itself reports

  GpuTimes& operator+=(const GpuTimes& more);
};

// For one thread at a time.
class GpuTranscoder {
 public:
  // Nothing when there is no GPU.
  static std::optional<GpuTranscoder> create();

  // Replaces `out`. False when the GPU cannot do this frame, which is then the CPU's to do or to refuse.
  // `threads` share the pre-pass, and `times` is added to.
  bool gpu_transcode_frame(ByteView codestream, const TranscodeSettings& settings, std::size_t threads,
                           Bytes& out, GpuTimes& times);

 private:
  explicit GpuTranscoder(void* handle) : handle_(handle) {}

  void* handle_;
};

}  // namespace vl
