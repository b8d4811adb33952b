// The older, all-GPU resizer: only the headers and the entropy coding stay on the CPU. It filters with a
// Gaussian and neither mixes nor lifts, so its pictures differ a little from FrameResizer's.
#pragma once

#include <optional>

#include "resize/resize_frame.h"

namespace vl {

// For one thread at a time.
class GpuResizer {
 public:
  // Nothing without a GPU, without VL_GPU_RESIZE_LEGACY, or with VL_NO_GPU_RESIZE.
  static std::optional<GpuResizer> create();

  struct Task {
    const ResizeSettings& settings;  // with a grid and without level tables
    QuantPair pair;
    bool check = false;
    std::size_t threads = 1;
  };

  // Replaces `out`. False when the GPU cannot do this frame, which is then FrameResizer's to do or to refuse.
  bool gpu_resize_frame(ByteView codestream, const Task& task, Bytes& out);

 private:
  explicit GpuResizer(void* handle) : handle_(handle) {}

  void* handle_;
};

}  // namespace vl
