// The mx_ functions: one mixer for the whole process, with a slot for each run that may go on at once.
#include <algorithm>
#include <condition_variable>
#include <deque>

#include "compute/boundary.h"
#include "compute/device.h"
#include "resizer/stages.h"

namespace vl::gpu {
namespace {

constexpr const char* MIXER_SOURCE =
#include "mixer/mixer.cl.text"
    ;

// The bank holds 4 x 4 filters of 25 weights, 400 floats in all.
constexpr std::size_t BANK_WEIGHTS = PLANES * PLANES * 5 * 5;
constexpr std::size_t LIFT_TAPS = 21;

// Compiled on the first call and shared by every slot. If compilation throws, the static stays
// uninitialised and the next call tries again.
const cl::Program& program() {
  static const auto& compiled = *immortal<cl::Program>(Device::get().compile({TAPS_SOURCE, MIXER_SOURCE}));
  return compiled;
}

// The arguments of mx_run.
struct Job {
  MXP sizes;
  const std::int32_t *src, *lox, *loy;
  const float *wx, *wy, *bank, *taps;
  std::int32_t* out;
};

// Everything a run changes, namely kernel arguments, buffers and queue, belongs to its slot, so
// runs on different slots need no lock between them. One slot must not serve two runs at once.
class MXSlot {
 public:
  void run(const Job& job) {
    const MXP& p = job.sizes;
    require(p.sw > 0 && p.sh > 0);
    // A 21-tap vertical filter needs 20 rows more than it yields, so 100 output rows take 120 rows
    // of `lh`.
    const std::size_t lift_rows = p.dh + LIFT_TAPS - 1, outputs = checked_product(PLANES, p.dw, p.dh);
    buffers_.upload("src", job.src, checked_product(PLANES, p.sw, p.sh));
    buffers_.upload("lox", job.lox, checked_product(PLANES, p.dw));
    buffers_.upload("wx", job.wx, checked_product(PLANES, p.dw, p.kx));
    buffers_.upload("loy", job.loy, checked_product(PLANES, p.dh));
    buffers_.upload("wy", job.wy, checked_product(PLANES, p.dh, p.ky));
    buffers_.upload("bank", job.bank, BANK_WEIGHTS);
    buffers_.upload("taps", job.taps, LIFT_TAPS);
    buffers_.request<float>("tmp", checked_product(PLANES, p.dw, p.sh), HostAccess::None);
    buffers_.request<float>("res", outputs, HostAccess::None);
    buffers_.request<float>("acc", outputs, HostAccess::None);
    buffers_.request<float>("lh", checked_product(PLANES, p.dw, lift_rows), HostAccess::None);
    const auto* out = buffers_.request<std::int32_t>("out", outputs, HostAccess::Read);

    Run run(kernels_, buffers_);
    // Each kernel reads what an earlier one wrote: `tmp` has the new width but the old height,
    // `res` both new sizes, and `acc` feeds both lift kernels.
    run.launch("mx_rs_h", Grid::over(p.dw, p.sh, PLANES), "src", "lox", "wx", "tmp", p);
    run.launch("mx_rs_v", Grid::over(p.dw, p.dh, PLANES), "tmp", "loy", "wy", "res", p);
    run.launch("mx_mix", Grid::over(p.dw, p.dh, PLANES), "res", "bank", "acc", p);
    // `lift_rows` is 20 even when `dh` is 0, so an empty output needs this test to make the grid
    // empty too.
    run.launch("mx_lift_h", Grid::over(p.dw, outputs ? lift_rows : 0, PLANES), "acc", "taps", "lh", p);
    run.launch("mx_lift_v", Grid::over(p.dw, p.dh, PLANES), "acc", "taps", "lh", "out", p);
    run.finish();
    // `out` belongs to the slot and the next run reuses it, so the copy must come after finish()
    // and before the slot is given back.
    std::copy_n(out, outputs, job.out);
  }

 private:
  Kernels kernels_{program()};
  BufferCache buffers_{Device::get().new_queue(), 0};
};

class Mixer {
 public:
  // With no slots at all, acquire() would wait for ever, so zero and negative counts become 1.
  explicit Mixer(std::int64_t slots) : slots_(std::max<std::int64_t>(slots, 1)) {
    for (MXSlot& slot : slots_) idle_.push_back(&slot);
  }

  void run(const Job& job) {
    // The deleter hands the slot back on every way out, also when the run throws; otherwise the
    // mixer would lose a slot with each failure.
    const auto give_back = [this](MXSlot* slot) { release(slot); };
    const std::unique_ptr<MXSlot, decltype(give_back)> slot(acquire(), give_back);
    slot->run(job);
  }

 private:
  MXSlot* acquire() {
    std::unique_lock lock(mutex_);
    has_idle_.wait(lock, [this] { return !idle_.empty(); });
    // The slot returned last is taken first, so callers that come one at a time keep getting the
    // same one.
    MXSlot* slot = idle_.back();
    idle_.pop_back();
    return slot;
  }

  void release(MXSlot* slot) {
    const std::lock_guard lock(mutex_);
    idle_.push_back(slot);
    has_idle_.notify_one();
  }

  // `idle_` points into this container, so it must not grow or shrink after construction.
  std::deque<MXSlot> slots_;
  std::vector<MXSlot*> idle_;
  std::mutex mutex_;
  std::condition_variable has_idle_;
};

}  // namespace
}  // namespace vl::gpu

using namespace vl::gpu;

void* mx_create(int64_t slots) { return create_context<Mixer>(slots); }

int32_t mx_run(void* handle, const int32_t* src, int64_t sw, int64_t sh, int64_t dw, int64_t dh, int64_t kx,
               const int32_t* lox, const float* wx, int64_t ky, const int32_t* loy, const float* wy,
               const float* bank, const float* taps, float beta, int32_t* out) {
  return with_context<Mixer>(handle, [&](Mixer& mixer) {
    const MXP sizes = {checked_count(sw),
                       checked_count(sh),
                       checked_count(dw),
                       checked_count(dh),
                       checked_count(kx),
                       checked_count(ky),
                       beta};
    mixer.run({sizes, src, lox, loy, wx, wy, bank, taps, out});
  });
}
