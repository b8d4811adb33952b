#include "planes/plane_decoder.h"

#include <algorithm>

#include "base/error.h"
#include "codec/decoder.h"
#include "codec/precinct.h"

namespace vl {
namespace {

// No precinct can be shorter than its headers and one bit for each significance group.
std::size_t shortest_codestream(const StreamFormat& format) {
  const PacketLayout& layout = format.layout;
  std::size_t flags = 0;
  for (const BandInfo& band : layout.bands) flags += band.lines * band.sig_groups;
  const std::size_t precinct =
      precinct_header_bytes(layout.bands.size()) + layout.packets.size() * PACKET_HEADER_BYTES + flags / 8;
  return format.header.slice_offset + precinct_rows(format.header) * precinct;
}

}  // namespace

void PlaneDecoder::start(ByteView codestream) {
  codestream_ = codestream;
  format_ = parse_stream_format(codestream);
  offset_ = format_.header.slice_offset;
  precincts_read_ = next_row_ = 0;

  // A frame that cannot hold its precincts fails here, before a caller allocates planes of its declared size.
  if (codestream.size() < shortest_codestream(format_)) finish();
  require_bayer_format(format_);
  for (std::size_t component = 0; component < PLANE_COUNT; ++component) {
    wavelets_[component].start(format_, component);
  }
}

PlaneRows PlaneDecoder::next_components() {
  const std::size_t y = next_row_++;
  const std::size_t completing_precinct = std::min((y + 1) / 2, precinct_rows(format_.header) - 1);
  if (precincts_read_ == completing_precinct) {
    read_precinct();
    for (InverseWavelet& wavelet : wavelets_) wavelet.add_precinct(bands_);
  }
  return {wavelets_[0].row(y), wavelets_[1].row(y), wavelets_[2].row(y), wavelets_[3].row(y)};
}

void PlaneDecoder::finish() {
  while (precincts_read_ < precinct_rows(format_.header)) read_precinct();
}

// A failure changes neither the position nor the precinct above, so trying again fails in the same way.
void PlaneDecoder::read_precinct() {
  std::size_t offset = offset_;
  const bool starts_slice = precincts_read_ % format_.header.Hsl == 0;
  if (starts_slice) {
    if (offset + sizeof MARKER_SLH > codestream_.size() ||
        load_be<std::uint16_t>(&codestream_[offset]) != MARKER_SLH) {
      throw Error("no SLH");
    }
    offset += SLICE_HEADER_BYTES;
  }
  offset_ = decode_precinct(codestream_, offset, format_, starts_slice ? nullptr : &bands_, spare_bands_);
  std::swap(bands_, spare_bands_);
  ++precincts_read_;
}

BayerPlanes decode_bayer_planes(ByteView codestream) {
  BayerPlanes planes;
  decode_bayer_planes(codestream, planes);
  return planes;
}

void decode_bayer_planes(ByteView codestream, BayerPlanes& planes) {
  PlaneDecoder decoder;
  decoder.start(codestream);
  planes.fill_from(decoder.size(), [&] { return decoder.next_row(); });
}

BayerPlanes decode_codestream_planes(ByteView codestream) {
  PlaneDecoder decoder;
  decoder.start(codestream);
  BayerPlanes components;
  components.fill_from(decoder.size(), [&] { return decoder.next_components(); });
  return components;
}

}  // namespace vl
