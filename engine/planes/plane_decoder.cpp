#include "planes/plane_decoder.h"

#include <algorithm>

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
  reader_.start(codestream);
  next_row_ = 0;

  // A frame that cannot hold its precincts fails here, before a caller allocates planes of its declared size.
  if (codestream.size() < shortest_codestream(format())) finish();
  require_bayer_format(format());
  for (std::size_t component = 0; component < PLANE_COUNT; ++component) {
    wavelets_[component].start(format(), component);
  }
}

PlaneRows PlaneDecoder::next_components() {
  const std::size_t y = next_row_++;
  const std::size_t completing_precinct = std::min((y + 1) / 2, precinct_rows(format().header) - 1);
  if (reader_.precincts_read() == completing_precinct) {
    const PrecinctBands& bands = reader_.next();
    for (InverseWavelet& wavelet : wavelets_) wavelet.add_precinct(bands);
  }
  return {wavelets_[0].row(y), wavelets_[1].row(y), wavelets_[2].row(y), wavelets_[3].row(y)};
}

void PlaneDecoder::finish() {
  while (reader_.precincts_read() < precinct_rows(format().header)) reader_.next();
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

}  // namespace vl
