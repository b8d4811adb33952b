// Finds the slices of a frame. Each can then be read without the others.
#pragma once

#include <vector>

#include "codec/layout.h"

namespace vl {

struct SliceSpan {
  std::size_t start = 0;  // of the slice header
  std::size_t end = 0;    // just after the last precinct
  std::size_t precincts = 0;
  std::size_t first_precinct = 0;  // counted through the frame
};

// Reads only precinct headers. Fails unless the slices and the EOC marker fill the codestream exactly.
std::vector<SliceSpan> scan_slices(ByteView codestream, const StreamFormat& format);

}  // namespace vl
