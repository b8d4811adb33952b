/*
 * Holds the inputs and parameters that a kernel needs to read a source frame's packets. The
 * constructor uploads the tables once, request_input() makes room for the codestream during a
 * prepare, and begin() must come before each launch to check the counts and build the parameter
 * block.
 */
#include "requantiser/source_packets.h"

#include <algorithm>

#include "compute/boundary.h"

namespace vl::gpu {

const char* const UNPACK_SOURCE =
#include "requantiser/unpack.cl.text"
    ;
const char* const QUANTISE_SOURCE =
#include "requantiser/quantise.cl.text"
    ;

// The kernels read these records as raw bytes, so host and device must agree on the layout.
static_assert(sizeof(VlgSeg) == 32 && sizeof(VlgPkt) == 56);

SourcePackets::SourcePackets(BufferCache& buffers, const std::uint16_t* tables, std::int64_t count,
                             const std::uint32_t* toff)
    : buffers_(buffers) {
  constexpr std::size_t TABLE_COUNT = 256;
  require(tables && toff);
  params_.table_entries = std::max(checked_count(count), 1u);
  buffers_.upload("tables", tables, params_.table_entries);
  buffers_.upload("toff", toff, TABLE_COUNT);
}

std::uint8_t* SourcePackets::request_input(const Sizes& sizes) {
  for (const auto size : {sizes.input_bytes, sizes.groups, sizes.segs, sizes.pkts, sizes.seglocal}) {
    checked_count(size);
  }
  // The kernels fetch nine bytes at a time.
  constexpr std::size_t ZERO_TAIL = 32;
  auto* input = buffers_.request<std::uint8_t>("input", sizes.input_bytes + ZERO_TAIL);
  // The buffer may be reused, so old bytes past the input have to be cleared each time.
  std::fill_n(input + sizes.input_bytes, ZERO_TAIL, 0);
  return input;
}

void SourcePackets::begin(const Counts& counts) {
  // `prepared_` is empty before the first prepare and after a failed one, and either refuses the
  // run.
  require(prepared_ && counts.groups <= prepared_->groups && counts.segs <= prepared_->segs &&
          counts.pkts <= prepared_->pkts && counts.gpp <= prepared_->seglocal);
  require(counts.groups == 0 || counts.gpp > 0);
  // The braces are evaluated before the assignment, so `table_entries` carries over from the
  // constructor.
  params_ = {checked_count(counts.groups),
             checked_count(counts.segs),
             checked_count(counts.pkts),
             checked_count(counts.fs),
             checked_count(counts.gpp),
             checked_count(counts.spp),
             checked_count(prepared_->input_bytes),
             params_.table_entries};
  error_bits_ = buffers_.request<std::uint32_t>("err", 1);
  *error_bits_ = 0;
}

}  // namespace vl::gpu
