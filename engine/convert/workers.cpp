/*
 * Builds the workers that turn source codestreams into new ones and decides how many run at once.
 * A grid sends frames through decoded pictures; level tables alone try the quantised domain first,
 * if the first frame shows that a coefficient conversion exists; anything else is requantised.
 * Workers are nested as fallbacks, so a frame that one way can't handle passes to the next within
 * the same thread.
 */
#include "convert/workers.h"

#include <unistd.h>

#include <algorithm>

#include "base/memory_limit.h"
#include "base/text.h"
#include "codec/quantizer.h"
#include "resize/gpu_mixer.h"
#include "transcode/frame.h"

namespace vl {
namespace {

class Requantiser : public FrameWorker {
 public:
  Requantiser(const TranscodeSettings& settings, std::size_t threads)
      : settings_(settings), threads_(threads) {}

  void encode(ByteView codestream, std::uint64_t index, Bytes& out) override {
    // The settings are this worker's own copy, so storing the frame's index in them doesn't
    // disturb workers on other threads.
    settings_.verify_offset = index;
    if (threads_ > 1) {
      out = transcode_frame(codestream, settings_, threads_);
    } else {
      transcode_frame(codestream, settings_, scratch_, out);
    }
  }

 private:
  TranscodeSettings settings_;
  const std::size_t threads_;
  TranscodeScratch scratch_;
};

// Decodes to planes, remaps and resamples them, and encodes them again.
class PictureWorker : public FrameWorker {
 public:
  explicit PictureWorker(const EncoderConfig& config)
      : resizer_(config.picture), settings_(config.transcode) {}

  void encode(ByteView codestream, std::uint64_t index, Bytes& out) override {
    resizer_.resize_frame(codestream, settings_.quant.pair(), settings_.checks_frame(index), out);
  }

 private:
  FrameResizer resizer_;
  const TranscodeSettings settings_;
};

// A change of file type in the quantised domain can fail, for instance on a coefficient that outgrows its
// bits. Such a frame goes by way of the picture. Damage and failed checks stay errors.
class RescuedWorker : public FrameWorker {
 public:
  RescuedWorker(std::unique_ptr<FrameWorker> first_try, const EncoderConfig& config)
      : first_try_(std::move(first_try)),
        resizer_(config.picture),
        pair_(config.transcode.quant.pair()),
        check_(config.transcode.verify_interval != 0) {}

  void encode(ByteView codestream, std::uint64_t index, Bytes& out) override {
    try {
      first_try_->encode(codestream, index, out);
    } catch (const QuantizerError&) {
      resizer_.resize_frame(codestream, pair_, check_, out);
    }
  }

 private:
  const std::unique_ptr<FrameWorker> first_try_;
  FrameResizer resizer_;
  const QuantPair pair_;
  // With any interval but 0, each rescued frame is checked, whatever its index.
  const bool check_;
};

// Never more workers than frames, but at least one even for a clip of no frames, since callers
// divide by the count.
std::size_t worker_count(const EncoderConfig& config, std::size_t wanted) {
  return std::max<std::size_t>(std::min(wanted, config.frames), 1);
}

ResizeRoad resize_road(const ResizeSettings& picture, const std::optional<GpuResizer>& resizer) {
  if (resizer) return ResizeRoad::GPU_RESIZER;
  const bool mixes = picture.grid && picture.grid->resamples() && has_gpu_mixer();
  return mixes ? ResizeRoad::GPU_MIXER : ResizeRoad::CPU;
}

FrameWorkers make_picture_workers(const EncoderConfig& config, GpuTally& tally) {
  // Level tables keep frames off the all-GPU resizer, and out of RZ_K's reach.
  const std::optional<GpuResizer> resizer = config.picture.remap ? std::nullopt : GpuResizer::create();
  const auto rz_k = config.picture.remap ? std::nullopt : env_text("RZ_K");
  const std::size_t count =
      resize_worker_count(resize_road(config.picture, resizer), config.threads, usable_memory(), rz_k);
  FrameWorkers workers(worker_count(config, count));
  for (auto& worker : workers) worker = std::make_unique<PictureWorker>(config);
  if (!resizer) return workers;

  constexpr std::size_t LEAST_THREADS_PER_FRAME = 4;
  // With 16 threads and 8 workers the share would be 2, so each gets 4 instead, and the shares may
  // add up to more than the thread count.
  const std::size_t threads = std::max(config.threads / workers.size(), LEAST_THREADS_PER_FRAME);
  for (std::size_t i = 0; i < workers.size(); ++i) {
    // Later workers ask for a resizer of their own. One that gets none keeps its CPU worker
    // unwrapped, while the others still use the GPU.
    workers[i] = with_gpu_resizer(std::move(workers[i]), i == 0 ? resizer : GpuResizer::create(),
                                  config.picture, config.transcode, threads, tally);
  }
  return workers;
}

}  // namespace

std::size_t resize_worker_count(ResizeRoad road, std::size_t threads, std::optional<std::uint64_t> memory,
                                std::optional<std::string_view> rz_k) {
  constexpr std::size_t MOST_RESIZERS = 64;
  // Text that isn't a number falls through to the rules below, and a number is brought into range:
  // 0 gives 1 and 100 gives 64.
  if (const auto asked = rz_k ? parse_number<std::size_t>(*rz_k) : std::nullopt) {
    return std::clamp<std::size_t>(*asked, 1, MOST_RESIZERS);
  }
  if (road == ResizeRoad::CPU) return threads;

  constexpr std::uint64_t MEMORY_PER_WORKER = std::uint64_t{6} << 30;
  constexpr std::uint64_t FEWEST = 2, MOST = 8;
  // The division rounds down before clamping: 8 GiB gives 1, raised to 2; 20 GiB gives 3; 64 GiB
  // gives 10, cut to 8.
  return memory ? std::clamp(*memory / MEMORY_PER_WORKER, FEWEST, MOST) : FEWEST;
}

std::optional<std::uint64_t> physical_memory() {
  const long pages = ::sysconf(_SC_PHYS_PAGES), page_size = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return std::nullopt;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
}

std::optional<std::uint64_t> usable_memory(const Path& root) {
  const auto physical = physical_memory();
  const auto limit = cgroup_memory_limit(root);
  // A limit counts only when the physical size is known too; without that the result is empty, and
  // the count for a GPU falls to its minimum.
  return physical && limit ? std::min(*physical, *limit) : physical;
}

FrameWorkers make_requantisers(const TranscodeSettings& settings, std::size_t count, std::size_t threads) {
  FrameWorkers workers(count);
  // 16 threads among 3 workers give 5 each. A quotient of 0, from more workers than threads,
  // selects the single-threaded path in encode.
  for (auto& worker : workers) worker = std::make_unique<Requantiser>(settings, threads / count);
  return workers;
}

FrameWorkers choose_workers(EncoderConfig config, const std::function<Bytes()>& first_frame,
                            GpuTally& tally) {
  if (config.picture.grid) return make_picture_workers(config, tally);
  if (config.picture.remap) {
    auto conversion = coefficient_conversion(*config.picture.remap, first_frame());
    if (!conversion) return make_picture_workers(config, tally);
    // Stored in this function's own copy of the configuration, and before any worker is made,
    // because each requantiser copies its settings when it is built.
    config.transcode.conversion = std::make_shared<CoefficientConversion>(std::move(*conversion));
  }
  const std::size_t count = worker_count(config, config.gpu ? GPU_WORKERS : config.threads);
  FrameWorkers workers = make_requantisers(config.transcode, count, config.threads);
  for (auto& worker : workers) {
    // The order of wrapping is the order of attempts: the GPU first, then the CPU's requantiser,
    // then the picture when that throws a QuantizerError.
    if (config.transcode.conversion) worker = std::make_unique<RescuedWorker>(std::move(worker), config);
    if (config.gpu) worker = with_gpu_transcoder(std::move(worker), config.transcode, config.threads, tally);
  }
  return workers;
}

}  // namespace vl
