// Workers that try each frame on the GPU, and leave those that it declines to a worker on the CPU.
#pragma once

#include <mutex>

#include "convert/pipeline.h"
#include "resize/gpu_resizer.h"
#include "transcode/gpu_transcoder.h"

namespace vl {

// Three frames keep a GPU busy: one being described, one running and one being assembled.
inline constexpr std::size_t GPU_WORKERS = 3;

// What the GPU workers of one run did. Read it once their frames have left the pipeline.
struct GpuTally {
  std::mutex mutex;
  std::uint64_t gpu_frames = 0, cpu_frames = 0;
  GpuTimes times;
};

// Fails when there is no GPU. `threads` share the CPU's part of each frame.
std::unique_ptr<FrameWorker> with_gpu_transcoder(std::unique_ptr<FrameWorker> fallback,
                                                 const TranscodeSettings& settings, std::size_t threads,
                                                 GpuTally& tally);

// Gives `fallback` back as it is without a resizer.
std::unique_ptr<FrameWorker> with_gpu_resizer(std::unique_ptr<FrameWorker> fallback,
                                              std::optional<GpuResizer> resizer,
                                              const ResizeSettings& picture,
                                              const TranscodeSettings& settings, std::size_t threads,
                                              GpuTally& tally);

}  // namespace vl
