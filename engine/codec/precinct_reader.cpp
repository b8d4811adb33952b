/*
 * Walks a codestream one precinct at a time and expects a slice header before every Hsl-th one,
 * counted from the first.
 */
#include "codec/precinct_reader.h"

#include "base/error.h"
#include "codec/decoder.h"

namespace vl {

void PrecinctReader::start(ByteView codestream) {
  codestream_ = codestream;
  format_ = parse_stream_format(codestream);
  offset_ = format_.header.slice_offset;
  precincts_read_ = 0;
}

const PrecinctBands& PrecinctReader::next() {
  std::size_t offset = offset_;
  const bool starts_slice = precincts_read_ % format_.header.Hsl == 0;
  if (starts_slice) {
    if (offset + sizeof MARKER_SLH > codestream_.size() ||
        load_be<std::uint16_t>(&codestream_[offset]) != MARKER_SLH) {
      throw Error("no SLH");
    }
    offset += SLICE_HEADER_BYTES;
  }
  // Position, bands and count change only after decoding returns. A slice's first precinct gets no
  // bands from above.
  offset_ = decode_precinct(codestream_, offset, format_, starts_slice ? nullptr : &bands_, spare_bands_);
  std::swap(bands_, spare_bands_);
  ++precincts_read_;
  return bands_;
}

}  // namespace vl
