// The vlg_ functions: a frame's packets to a coarser quantisation, in one launch.
#include <atomic>

#include "compute/boundary.h"
#include "compute/device.h"
#include "requantiser/source_packets.h"

namespace vl::gpu {
namespace {

constexpr const char* PACKET_SOURCE =
#include "requantiser/packet.cl.text"
    ;

constexpr std::size_t HEADROOM_DIVISOR = 4;

// Shared by all contexts, which may run on different threads, hence atomic. It holds the time of
// whichever run stored last.
std::atomic<double> last_gpu_ms = 0;

// One program for all contexts, built from the three sources together on the first call.
const cl::Program& program() {
  static const auto& compiled =
      *immortal<cl::Program>(Device::get().compile({UNPACK_SOURCE, QUANTISE_SOURCE, PACKET_SOURCE}));
  return compiled;
}

// Stream capacities in words. `gclis` sizes both `gout` and `rout`, since a packet's GCLIs may go
// out in either form.
struct StreamWords {
  std::uint32_t gclis, data, signs;
};

class Requantiser {
 public:
  Requantiser(const std::uint16_t* tables, std::int64_t count, const std::uint32_t* toff)
      : source_(buffers_, tables, count, toff) {}

  // The output requests run inside the source's prepare(), which records the new sizes only after
  // this callback returns. If a request throws, no sizes are on record and a later run is refused.
  void prepare(const SourcePackets::Sizes& sizes, const StreamWords& words, VlgFrame& frame) {
    source_.prepare(sizes, frame, [&] {
      frame.pktout = buffers_.request<std::uint32_t>("pktout", 4 * sizes.pkts, HostAccess::Read);
      frame.gout = buffers_.request<std::uint32_t>("gout", words.gclis, HostAccess::Read);
      frame.rout = buffers_.request<std::uint32_t>("rout", words.gclis, HostAccess::Read);
      frame.dout = buffers_.request<std::uint32_t>("dout", words.data, HostAccess::Read);
      frame.sout = buffers_.request<std::uint32_t>("sout", words.signs, HostAccess::Read);
      words_ = words;
    });
  }

  void run(const SourcePackets::Counts& counts, VlgFrame& frame) {
    // begin() must precede the launch: it fills the parameters that launch() passes on and clears
    // the error word.
    source_.begin(counts);
    Run run(kernels_, buffers_);
    source_.launch(run, "k_packet", "pktout", "gout", "rout", "dout", "sout", words_.gclis, words_.data,
                   words_.signs);
    last_gpu_ms = run.finish();
    // The kernel shares this word, so it is read only once finish() has returned.
    frame.err = source_.error_bits();
  }

 private:
  Kernels kernels_{program()};
  // Must be declared before `source_`, whose constructor already uploads the tables through it.
  // Members are initialised in order of declaration.
  BufferCache buffers_{Device::get().new_queue(), HEADROOM_DIVISOR};
  SourcePackets source_;
  StreamWords words_ = {};
};

}  // namespace
}  // namespace vl::gpu

using namespace vl::gpu;

void* vlg_create(const uint16_t* tables, int64_t count, const uint32_t* toff) {
  return create_context<Requantiser>(tables, count, toff);
}

int32_t vlg_prepare(void* handle, int64_t input_bytes, int64_t groups, int64_t segs, int64_t pkts,
                    int64_t seglocal, int64_t gout_words, int64_t dout_words, int64_t sout_words,
                    VlgFrame* frame) {
  return with_context<Requantiser>(handle, [&](Requantiser& requantiser) {
    require(frame);
    // The three stream sizes are converted before prepare() is entered, so a refusal there leaves
    // the previous preparation in force. The other sizes are checked inside, after it has been
    // dropped.
    requantiser.prepare({input_bytes, groups, segs, pkts, seglocal},
                        {checked_count(gout_words), checked_count(dout_words), checked_count(sout_words)},
                        *frame);
  });
}

int32_t vlg_run(void* handle, int64_t groups, int64_t segs, int64_t pkts, uint32_t fs, int64_t gpp,
                int64_t spp, VlgFrame* frame) {
  return with_context<Requantiser>(handle, [&](Requantiser& requantiser) {
    require(frame);
    requantiser.run({groups, segs, pkts, fs, gpp, spp}, *frame);
  });
}

double vlg_last_gpu_ms() { return last_gpu_ms; }

// The requantiser is a single launch, so it has no stages to report.
void vlg_print_profile(int64_t) {}
