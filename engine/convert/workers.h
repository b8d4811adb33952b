// The kinds of worker that the pipeline runs, and the choice among them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/file.h"
#include "convert/gpu_workers.h"
#include "convert/pipeline.h"
#include "resize/resize_frame.h"
#include "transcode/settings.h"

namespace vl {

// `count` workers that stay in the quantised domain and share `threads` threads among them.
FrameWorkers make_requantisers(const TranscodeSettings& settings, std::size_t count, std::size_t threads);

// How a clip's pictures are resized, as far as the memory of a worker goes.
enum class ResizeRoad {
  CPU,          // rows stream through small rings: some 20 MB a worker at 6K
  GPU_MIXER,    // whole planes on both sides of the mixer, and a slot of the mixer's: some 400 MB
  GPU_RESIZER,  // the all-GPU resizer's frame buffers: some 400 MB
};

// Frames resized at once. On the CPU one a thread; by way of a GPU one for each 6 GiB of usable memory,
// 2 to 8, or 2 when the memory is unknown. `rz_k`, RZ_K's text, overrides both when it is a number.
std::size_t resize_worker_count(ResizeRoad road, std::size_t threads, std::optional<std::uint64_t> memory,
                                std::optional<std::string_view> rz_k);

// The machine's physical memory in bytes, when the system says.
std::optional<std::uint64_t> physical_memory();
// The same, or less where a control group limits the process, as in a container. `root` is "/" but in tests.
std::optional<std::uint64_t> usable_memory(const Path& root = "/");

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
