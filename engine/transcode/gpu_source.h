// The CPU's share of reading a frame on the GPU: a walk through its headers and GCLIs, which tells the
// kernels where every packet's bits lie. The GPU transcoder and the GPU resizer both start here.
#pragma once

#include <functional>
#include <vector>

#include "transcode/requantizer.h"
#include "transcode/slice.h"
#include "vlgpu.h"

namespace vl {

// Calls vlg_create or rz_create with the dequantisation tables. Null when there is no GPU.
void* create_gpu_context(decltype(&vlg_create) create);

// True when a run returned 0 and set no error bit. With VLG_DEBUG, the bits are reported under `name`.
bool gpu_run_succeeded(std::int32_t result, std::uint32_t error_bits, const char* name);

// The records of a frame's first precinct, as far as they follow from the layout. Every later precinct has
// the same ones, moved on by the totals.
struct PrecinctRecords {
  explicit PrecinctRecords(const PacketLayout& layout);

  struct BandLine {
    std::size_t band, row;
  };

  std::vector<VlgSeg> segs;
  std::vector<BandLine> lines;  // what each segment stands for
  std::vector<VlgPkt> pkts;
  std::size_t groups = 0;
  // Room for the longest output that a precinct can have.
  std::size_t gcli_words = 0, data_words = 0, sign_words = 0;
};

// The library's input buffers, as vlg_prepare and rz_prepare hand them out.
class GpuSource {
 public:
  // Copies the codestream in.
  template <typename Frame>
  GpuSource(const Frame& frame, const PrecinctRecords& records, ByteView codestream)
      : records_(records), og_(frame.og), segs_(frame.segs), pkts_(frame.pkts) {
    fill(frame.input, frame.seglocal, codestream);
  }

  // Describes precinct `index` of the frame and returns the next one's offset. `gclis` receives the source
  // GCLIs. Different precincts may be described at once.
  std::size_t prepass_precinct(const PrecinctTask& task, std::size_t index, PrecinctBands& gclis) const;

  std::span<VlgSeg> segments_of(std::size_t precinct) const {
    return {segs_ + precinct * records_.segs.size(), records_.segs.size()};
  }

 private:
  void fill(std::uint8_t* input, std::uint16_t* seglocal, ByteView codestream) const;

  const PrecinctRecords& records_;
  std::uint8_t* og_;
  VlgSeg* segs_;
  VlgPkt* pkts_;
};

// Runs the pre-pass over the job's slices on up to `threads` threads, at most 16. Each precinct is first
// shown to `before`, on the thread that describes it.
using PrecinctVisitor = std::function<void(const PrecinctTask& task, std::size_t index, TranscodeScratch&)>;
void prepass_frame(const FrameJob& job, const GpuSource& source, std::size_t threads,
                   const PrecinctVisitor& before = {});

}  // namespace vl
