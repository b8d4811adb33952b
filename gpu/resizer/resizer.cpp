// The rz_ functions: a frame from source packets to resized, quantised bands without leaving the GPU.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "compute/boundary.h"
#include "compute/device.h"
#include "requantiser/source_packets.h"
#include "resizer/stages.h"

namespace vl::gpu {
namespace {

constexpr const char* WAVELET_SOURCE =
#include "resizer/wavelet.cl.text"
    ;
constexpr const char* TETRIX_SOURCE =
#include "resizer/tetrix.cl.text"
    ;
constexpr const char* STAGES_SOURCE =
#include "resizer/stages.cl.text"
    ;

constexpr std::size_t HEADROOM_DIVISOR = 8;
static_assert(sizeof(RzPlan) == 112 && sizeof(Band) == 32 && sizeof(Comp) == 16);

// Written by every context, so it holds the time of whichever run stored last.
std::atomic<double> last_gpu_ms = 0;
// Guards `stage_ms`, which all contexts add to.
std::mutex profile_mutex;
// The map sorts by name, and the digit in front of each stage name keeps the report in launch
// order. A name starting with 10 would land between 1 and 2.
std::map<std::string, double> stage_ms;

// With VLG_DEBUG set, a failed build prints its log for each device. The error is thrown on either
// way, so the context is still not created.
cl::Program compile() try {
  return Device::get().compile(
      {UNPACK_SOURCE, QUANTISE_SOURCE, TAPS_SOURCE, WAVELET_SOURCE, TETRIX_SOURCE, STAGES_SOURCE});
} catch (const cl::BuildError& error) {
  if (std::getenv("VLG_DEBUG")) {
    for (const auto& [device, log] : error.getBuildLog()) {
      std::fprintf(stderr, "rz shader: %s\n", log.c_str());
    }
  }
  throw;
}

// The static is set only when compile() succeeds, so after a failure the next create compiles
// again.
const cl::Program& program() {
  static const auto& compiled = *immortal<cl::Program>(compile());
  return compiled;
}

// The capacities granted by the last prepare. A plan arrives only with the run, so it is checked
// against these.
struct OutputSizes {
  std::uint32_t work_ints, q_count, gc_bytes;
};

// The arguments of rz_run.
struct Job {
  RzPlan plan;
  Picture from, to;
  const std::uint32_t* plane_of;
  const std::int32_t *lox, *loy;
  const float *wx, *wy;
};

class Resizer {
 public:
  Resizer(const std::uint16_t* tables, std::int64_t count, const std::uint32_t* toff)
      : source_(buffers_, tables, count, toff) {}

  // `sizes_` changes last, once all three buffers have been obtained.
  void prepare(const SourcePackets::Sizes& sizes, const OutputSizes& outputs, RzFrame& frame) {
    source_.prepare(sizes, frame, [&] {
      frame.work = buffers_.request<std::int32_t>("work", outputs.work_ints);
      frame.q = buffers_.request<std::uint16_t>("q", outputs.q_count, HostAccess::Read);
      frame.gc = buffers_.request<std::uint8_t>("gc", outputs.gc_bytes, HostAccess::Read);
      sizes_ = outputs;
    });
  }

  // The order matters: begin() refuses counts beyond the prepared ones and clears the error word,
  // and check() must pass before anything is uploaded or launched with the plan's offsets.
  void run(const Job& job, RzFrame& frame) {
    const RzPlan& plan = job.plan;
    source_.begin({plan.groups, plan.segs, plan.pkts, plan.fs, plan.gpp, plan.spp});
    check(job);
    upload(job);
    last_gpu_ms = run_stages(job);
    frame.err = source_.error_bits();
  }

 private:
  void check(const Job& job) const {
    check_picture(job.from, sizes_.work_ints);
    check_picture(job.to, sizes_.work_ints);
    check_outputs(job.to.bands, sizes_.q_count, sizes_.gc_bytes);
    // `tmp` takes the horizontally resampled plane, still at source height: a target width of 1000
    // and a source height of 600 need 600000 floats.
    require(job.plan.fq <= 15 && job.plan.tmpFloats >= checked_product(job.plan.dstW, job.plan.srcH));
    // All four entries are checked and uploaded, even when a picture has fewer components.
    for (std::uint32_t i = 0; i < PLANES; ++i) require(job.plane_of[i] < PLANES);
  }

  void upload(const Job& job) {
    const RzPlan& plan = job.plan;
    // Each picture names its own pair of buffers, so the target's lists do not overwrite the
    // source's.
    for (const Picture& picture : {job.from, job.to}) {
      buffers_.upload(picture.bands_buffer, picture.bands.data(), picture.bands.size());
      buffers_.upload(picture.comps_buffer, picture.comps.data(), picture.comps.size());
    }
    buffers_.upload("plane_of", job.plane_of, PLANES);
    buffers_.upload("lox", job.lox, checked_product(PLANES, plan.dstW));
    buffers_.upload("wx", job.wx, checked_product(PLANES, plan.dstW, plan.kx));
    buffers_.upload("loy", job.loy, checked_product(PLANES, plan.dstH));
    buffers_.upload("wy", job.wy, checked_product(PLANES, plan.dstH, plan.ky));
    buffers_.request<float>("tmp", plan.tmpFloats, HostAccess::None);
  }

  // Returns the time of the whole run, or while profiling that of its last stage.
  double run_stages(const Job& job) {
    using enum ResizeStages::Direction;
    Run run(kernels_, buffers_);
    // RZ_SERIAL selects the other set of wavelet and lifting kernels. It is read on each run.
    ResizeStages stages(run, std::getenv("RZ_SERIAL") != nullptr);
    // The target half mirrors the source half: the inverse goes horizontal, vertical, colour, and
    // the forward goes colour, vertical, horizontal. Each stage works on what the one before left
    // in `work`. The lambdas hold references to locals and must not outlive this call.
    const std::pair<const char*, std::function<void()>> sequence[] = {
        {"1 unpack", [&] { source_.launch(run, "rz_unpack", "work", sizes_.work_ints, job.plan.fq); }},
        {"2 idwt_h", [&] { stages.horizontal_wavelet(job.from, Inverse); }},
        {"3 idwt_v", [&] { stages.vertical_wavelet(job.from, Inverse); }},
        {"4 tetrix_inv", [&] { stages.colour_transform(job.from.side, Inverse); }},
        {"5 resample", [&] { stages.resample(job.from.side, job.to.side, job.plan.kx, job.plan.ky); }},
        {"6 tetrix_fwd", [&] { stages.colour_transform(job.to.side, Forward); }},
        {"7 fdwt_v", [&] { stages.vertical_wavelet(job.to, Forward); }},
        {"8 fdwt_h", [&] { stages.horizontal_wavelet(job.to, Forward); }},
        {"9 quant", [&] { stages.quantise(job.to, job.plan.fq); }},
    };

    const bool profiling = std::getenv("RZ_PROFILE") != nullptr;
    double last_stage_ms = 0;
    // Normally the nine stages are launched back to back and only finish() waits. Profiling waits
    // after each stage to get its own time, which keeps stages from following one another without
    // a gap.
    for (const auto& [name, launch] : sequence) {
      launch();
      if (!profiling) continue;
      last_stage_ms = run.wait();
      // Taken after the wait and released at the end of the iteration, so other contexts are not
      // held up while a stage runs.
      const std::lock_guard lock(profile_mutex);
      stage_ms[name] += last_stage_ms;
    }
    // Without profiling the first term is still 0, so the sum is what finish() reports.
    return last_stage_ms + run.finish();
  }

  Kernels kernels_{program()};
  // Must stay ahead of `source_`, which keeps a reference to it and uploads through it while being
  // constructed.
  BufferCache buffers_{Device::get().new_queue(), HEADROOM_DIVISOR};
  SourcePackets source_;
  OutputSizes sizes_ = {};
};

}  // namespace
}  // namespace vl::gpu

using namespace vl::gpu;

void* rz_create(const uint16_t* tables, int64_t count, const uint32_t* toff) {
  return create_context<Resizer>(tables, count, toff);
}

int32_t rz_prepare(void* handle, int64_t input_bytes, int64_t groups, int64_t segs, int64_t pkts,
                   int64_t seglocal, int64_t work_ints, int64_t q_count, int64_t gc_bytes, RzFrame* frame) {
  return with_context<Resizer>(handle, [&](Resizer& resizer) {
    require(frame);
    resizer.prepare({input_bytes, groups, segs, pkts, seglocal},
                    {checked_count(work_ints), checked_count(q_count), checked_count(gc_bytes)}, *frame);
  });
}

int32_t rz_run(void* handle, const RzPlan* plan, const Band* src_bands, const Comp* src_comps,
               const Band* dst_bands, const Comp* dst_comps, const uint32_t* plane_of, const int32_t* lox,
               const float* wx, const int32_t* loy, const float* wy, RzFrame* frame) {
  return with_context<Resizer>(handle, [&](Resizer& resizer) {
    require(plan && plane_of && frame);
    const RzPlan& p = *plan;
    // The braces fill Side by position, so their order must follow its fields. The spans only view
    // the caller's arrays, which therefore have to stay valid until the call returns.
    const Picture from = {{p.srcW, p.srcH, p.srcRows, p.srcPlaneBase, p.srcPlaneStride, p.srcScratch},
                          {src_bands, p.srcBands},
                          {src_comps, p.srcComps},
                          "src_bands",
                          "src_comps"};
    const Picture to = {{p.dstW, p.dstH, p.dstRows, p.dstPlaneBase, p.dstPlaneStride, p.dstScratch},
                        {dst_bands, p.dstBands},
                        {dst_comps, p.dstComps},
                        "dst_bands",
                        "dst_comps"};
    resizer.run({p, from, to, plane_of, lox, loy, wx, wy}, *frame);
  });
}

double rz_last_gpu_ms() { return last_gpu_ms; }

// Prints the totals of all contexts since the process began. They are not reset, and without a
// profiled run nothing is printed.
void rz_print_profile() {
  const std::lock_guard lock(profile_mutex);
  for (const auto& [name, total] : stage_ms) {
    std::fprintf(stderr, "  gpu %s: %.1f ms total\n", name.c_str(), total);
  }
}
