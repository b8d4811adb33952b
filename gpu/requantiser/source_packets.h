// The host's side of unpack.cl: the buffers that describe a source frame, for the requantiser and the
// resizer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "compute/buffers.h"
#include "compute/run.h"
#include "vlgpu.h"

namespace vl::gpu {

extern const char* const UNPACK_SOURCE;
extern const char* const QUANTISE_SOURCE;

class SourcePackets {
 public:
  struct Sizes {
    std::int64_t input_bytes, groups, segs, pkts, seglocal;
  };
  struct Counts {
    std::int64_t groups, segs, pkts, fs, gpp, spp;
  };

  SourcePackets(BufferCache& buffers, const std::uint16_t* tables, std::int64_t count,
                const std::uint32_t* toff);

  // Points a VlgFrame or an RzFrame at the buffers, and has `prepare_outputs` do the rest.
  template <typename Frame, typename PrepareOutputs>
  void prepare(const Sizes& sizes, Frame& frame, PrepareOutputs prepare_outputs) {
    prepared_.reset();
    frame.input = request_input(sizes);
    frame.og = buffers_.request<std::uint8_t>("og", sizes.groups);
    frame.segs = buffers_.request<VlgSeg>("segs", sizes.segs);
    frame.pkts = buffers_.request<VlgPkt>("pkts", sizes.pkts);
    frame.seglocal = buffers_.request<std::uint16_t>("seglocal", sizes.seglocal);
    frame.err = 0;
    prepare_outputs();
    prepared_ = sizes;
  }

  // Before a run: checks the counts against what was prepared, and clears the error bits.
  void begin(const Counts& counts);

  // Launches a kernel that takes SOURCE_PARAMETERS and then `more`, with a work-group for each packet.
  template <typename... More>
  void launch(Run& run, const std::string& kernel, const More&... more) const {
    run.launch(kernel, Grid::of_groups(LANES, params_.pkts), "input", "og", "segs", "pkts", "seglocal",
               "tables", "toff", params_, "err", more...);
  }

  // After the run.
  std::uint32_t error_bits() const { return *error_bits_; }

 private:
  // As in unpack.cl.
  static constexpr std::size_t LANES = 32;
  struct Params {
    std::uint32_t groups, segs, pkts, fs, gpp, spp, input_bytes, table_entries;
  };

  std::uint8_t* request_input(const Sizes& sizes);

  BufferCache& buffers_;
  std::optional<Sizes> prepared_;
  Params params_ = {};
  std::uint32_t* error_bits_ = nullptr;
};

}  // namespace vl::gpu
