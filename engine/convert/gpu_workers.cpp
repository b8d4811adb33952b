/*
 * Puts a GPU attempt in front of an ordinary frame worker, which takes over whenever the attempt
 * reports that it made no frame. The two factories supply different attempts, one for transcoding
 * and one for resizing, and share the wrapper. Workers may share one tally, so they update it
 * under its mutex.
 */
#include "convert/gpu_workers.h"

namespace vl {
namespace {

class GpuFirstWorker : public FrameWorker {
 public:
  // True when the GPU made the frame.
  using Attempt = std::function<bool(ByteView codestream, std::uint64_t index, Bytes& out, GpuTimes& times)>;

  GpuFirstWorker(Attempt attempt, std::unique_ptr<FrameWorker> fallback, GpuTally& tally)
      : attempt_(std::move(attempt)), fallback_(std::move(fallback)), tally_(tally) {}

  // The fallback gets the same `out` that the attempt had and must not count on finding it empty.
  // The times of a failed attempt are added as well, but a frame that ends in an exception isn't
  // counted.
  void encode(ByteView codestream, std::uint64_t index, Bytes& out) override {
    GpuTimes times;
    const bool on_gpu = attempt_(codestream, index, out, times);
    if (!on_gpu) fallback_->encode(codestream, index, out);

    // Taken only after the encoding, so that workers don't wait for each other's frames.
    const std::lock_guard lock(tally_.mutex);
    ++(on_gpu ? tally_.gpu_frames : tally_.cpu_frames);
    tally_.times += times;
  }

 private:
  Attempt attempt_;
  std::unique_ptr<FrameWorker> fallback_;
  // Must outlive the worker.
  GpuTally& tally_;
};

}  // namespace

std::unique_ptr<FrameWorker> with_gpu_transcoder(std::unique_ptr<FrameWorker> fallback,
                                                 const TranscodeSettings& settings, std::size_t threads,
                                                 GpuTally& tally) {
  const auto transcoder = GpuTranscoder::create();
  // A missing GPU is an error here, unlike in with_gpu_resizer, which goes on with the fallback
  // alone.
  if (!transcoder) throw Error("Metal GPU unavailable");
  // Each worker holds its own copy of the settings, since the attempt changes them for every
  // frame; a shared copy would be a data race.
  auto attempt = [gpu = *transcoder, settings = settings, threads](ByteView codestream, std::uint64_t index,
                                                                   Bytes& out, GpuTimes& times) mutable {
    settings.verify_offset = index;
    return gpu.gpu_transcode_frame(codestream, settings, threads, out, times);
  };
  return std::make_unique<GpuFirstWorker>(attempt, std::move(fallback), tally);
}

std::unique_ptr<FrameWorker> with_gpu_resizer(std::unique_ptr<FrameWorker> fallback,
                                              std::optional<GpuResizer> resizer,
                                              const ResizeSettings& picture,
                                              const TranscodeSettings& settings, std::size_t threads,
                                              GpuTally& tally) {
  // The fallback is returned unwrapped, so this function adds nothing to the tally for its frames.
  if (!resizer) return fallback;
  // Captures by value, because the attempt lives on after the referenced arguments may be gone. It
  // leaves the times untouched, so a resize contributes only its frame counts.
  auto attempt = [=, gpu = *resizer](ByteView codestream, std::uint64_t index, Bytes& out,
                                     GpuTimes&) mutable {
    return gpu.gpu_resize_frame(codestream,
                                {picture, settings.quant.pair(), settings.checks_frame(index), threads}, out);
  };
  return std::make_unique<GpuFirstWorker>(attempt, std::move(fallback), tally);
}

}  // namespace vl
