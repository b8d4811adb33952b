// The camera's metadata in front of every frame. It travels to the output unchanged, but for the lengths,
// the frame size and the colour calibration.
//
//   0  u32 size of the sample, "NRAW"
//   8  NRFM, 12 bytes
//  20  NRFH: records, among them the coded frame size and the calibration (NRMT)
//      NRTH, up to byte 1024: holds the NRTI with the codestream's length
#pragma once

#include <array>

#include "movie/samples.h"
#include "movie/summary.h"

namespace vl {

constexpr const char* UNKNOWN_PREFIX = "Only the observed Nikon 1024-byte NRAW prefix is admitted";

struct FramePrefix {
  std::array<std::uint8_t, FRAME_PREFIX_LEN> bytes{};
  std::uint64_t length_field = 0;  // where the NRTI holds the codestream's length

  void set_codestream_length(std::uint32_t length);
  // Fails unless the prefix says `from` where the size is expected.
  void change_coded_size(FrameSize from, FrameSize to);
};

struct Frame {
  FramePrefix prefix;
  Bytes codestream;
};

// Reads a sample that is to be rewritten, and so refuses any prefix whose structure is not the known one.
// Reuses the memory of `into`.
void read_nraw_sample(const File& file, SampleSpan sample, Frame& into);

// The payloads of the NRMT among the boxes of an NRFH. Padding may follow, so what is no box ends them
// quietly.
std::vector<MutableBytes> list_records(MutableBytes boxes);

struct RecordCounts {
  std::uint64_t converted = 0, unrecognised = 0;
};

// Gives the calibration records of a whole prefix the form that clips of `codec` have.
RecordCounts convert_frame_metadata(MutableBytes prefix, FourCC codec);

}  // namespace vl
