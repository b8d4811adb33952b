#include "codec/slices.h"

#include <algorithm>

#include "base/error.h"
#include "codec/precinct.h"

namespace vl {
namespace {

// The index that follows the marker and the length is not checked.
bool is_slice_header(ByteView bytes, std::size_t at) {
  return at + 4 <= bytes.size() && load_be<std::uint16_t>(&bytes[at]) == MARKER_SLH &&
         load_be<std::uint16_t>(&bytes[at + 2]) == SLICE_HEADER_BYTES - 2;
}

}  // namespace

std::vector<SliceSpan> scan_slices(ByteView codestream, const StreamFormat& format) {
  const std::size_t rows = precinct_rows(format.header);
  std::vector<SliceSpan> slices;
  // The header's count is not to be trusted before the slices are found: each needs at least its own header.
  slices.reserve(std::min(slice_count(format.header), codestream.size() / SLICE_HEADER_BYTES));
  std::size_t at = format.header.slice_offset;
  for (std::size_t first = 0; first < rows; first += format.header.Hsl) {
    if (!is_slice_header(codestream, at)) throw Error("Invalid slice marker");
    const std::size_t start = at, precincts = std::min<std::size_t>(format.header.Hsl, rows - first);
    at += SLICE_HEADER_BYTES;
    for (std::size_t i = 0; i < precincts; ++i) {
      at += read_precinct_header(codestream, at, format.layout.bands.size()).size();
      if (at > codestream.size()) throw Error("Precinct stride exceeds input");
    }
    slices.push_back({.start = start, .end = at, .precincts = precincts, .first_precinct = first});
  }
  if (at + 2 != codestream.size() || load_be<std::uint16_t>(&codestream[at]) != MARKER_EOC) {
    throw Error("Input EOC is not exact");
  }
  return slices;
}

}  // namespace vl
