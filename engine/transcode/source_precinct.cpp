/*
 * Walks one source precinct from its header to its last packet. The constructor fixes the
 * precinct's bounds and prepares the bands, `next_packet` cuts sub-packets off the front of what
 * is left, and `decode_band_gclis` turns their bits into GCLIs. Lines must be decoded from the top
 * down, because a predicted line reads GCLIs already stored: row 1 those of row 0, and row 0 those
 * of the precinct above.
 */
#include "transcode/source_precinct.h"

#include <algorithm>
#include <limits>

#include "base/error.h"

namespace vl {
namespace {

// Codes stand for 0, -1, +1, -2, +2 and so on, until the room below the prediction is used up.
int residual(int code, int room_below) {
  // With a room of 2, codes 0 to 4 give 0, -1, +1, -2, +2; from there only upward steps remain, so
  // 5 gives +3 and 6 gives +4.
  if (code > 2 * room_below) return code - room_below;
  return code & 1 ? -(code + 1) / 2 : code / 2;
}

}  // namespace

// `end_` and `position_` are computed from `header_`, so it must stay declared before them.
SourcePrecinct::SourcePrecinct(ByteView codestream, std::size_t offset, const StreamFormat& format,
                               const PrecinctBands* previous, PrecinctBands& bands)
    : format_(format),
      previous_(previous),
      bands_(bands),
      header_(read_precinct_header(codestream, offset, format.layout.bands.size())),
      end_(offset + header_.size()),
      position_(header_.header_len) {
  if (end_ > codestream.size()) throw Error("Precinct exceeds input");
  bytes_ = codestream.subspan(offset, header_.size());
  shape_bands(bands, format.layout);
  for (std::size_t band = 0; band < bands.size(); ++band) {
    bands[band].gtli = truncation_level(format.layout.bands[band].weight, header_.pair);
  }
}

BitCursor SourcePrecinct::take(std::size_t size, const char* overrun) {
  // Comparing with what is left avoids a sum that a huge `size` could wrap.
  if (size > bytes_.size() - position_) throw Error(overrun);
  position_ += size;
  return {bytes_, position_ - size, size};
}

SourcePacket SourcePrecinct::next_packet(const PacketInfo& info) {
  const PacketHeader header =
      load_packet_header(take(PACKET_HEADER_BYTES, "Packet header exceeds precinct").sub_packet().data());
  // The flags' length is not taken from the packet header but counted, one bit for each
  // significance group: 13 flags take 2 bytes.
  std::size_t flag_count = 0;
  for (std::size_t band = info.first_band; band < info.end_band; ++band) {
    if (!header.raw && header_.mode(band).significance) flag_count += format_.layout.bands[band].sig_groups;
  }
  constexpr const char* OVERRUN = "Sub-packets exceed precinct";
  // Braced initialisers are evaluated in order, so these calls take the sub-packets in the order
  // of the stream.
  return {.raw = header.raw,
          .flags = take(ceil_div(flag_count, 8), "Significance exceeds precinct"),
          .gclis = take(header.gcli_bytes, OVERRUN),
          .data = take(header.data_bytes, OVERRUN),
          .signs = take(format_.header.separate_signs() ? header.sign_bytes : 0, OVERRUN)};
}

GcliCoding SourcePrecinct::gcli_coding(std::size_t band, std::size_t row) const {
  const BandMode mode = header_.mode(band);
  GcliCoding coding{.gtli = bands_[band].gtli,
                    .flag_span = mode.significance ? format_.header.Ss : 0u,
                    .least_prediction = bands_[band].gtli,
                    .flags_keep_prediction = format_.header.Rm == 0};
  const PrecinctBands* holder = row == 1 ? &bands_ : previous_;
  // Without a precinct above, a predicted row 0 is coded as if unpredicted.
  if (mode.predicted && holder) {
    const BandCoefficients& reference = (*holder)[band];
    coding.reference = reference.gclis(row == 1 ? 0 : reference.lines() - 1).data();
    // Never below this band's own level, so the room below a prediction cannot be negative. With
    // levels 3 here and 5 in the reference, a reference GCLI of 2 predicts 5 and leaves a room of
    // 2.
    coding.least_prediction = std::max(coding.gtli, reference.gtli);
  }
  return coding;
}

void SourcePrecinct::decode_band_gclis(SourcePacket& packet, std::size_t band, std::size_t row) const {
  const auto gclis = bands_[band].gclis(row);
  if (packet.raw) {
    for (std::uint8_t& gcli : gclis) gcli = packet.gclis.read(4);
    return;
  }
  const GcliCoding coding = gcli_coding(band, row);
  bool flagged = false;
  for (std::size_t i = 0; i < gclis.size(); ++i) {
    const int prediction =
        coding.reference ? std::max(coding.reference[i], coding.least_prediction) : coding.gtli;
    // The flag holds until the next span starts: with a span of 8, a line of 20 groups reads flags
    // at 0, 8 and 16. Flagged groups have no unary code.
    if (coding.flag_span != 0 && i % coding.flag_span == 0) flagged = packet.flags.read(1);
    if (flagged) {
      gclis[i] = coding.flags_keep_prediction ? prediction : coding.gtli;
      continue;
    }
    const unsigned code = packet.gclis.read_unary();
    if (code > BitCursor::MAX_ONES) throw Error("Unary code exceeds 31, corrupt stream");
    // Stored in a byte, a sum of 260 would wrap to 4 and pass for a real GCLI; held at 255 it
    // stays recognisably too large.
    gclis[i] = std::min<int>(prediction + residual(code, prediction - coding.gtli),
                             std::numeric_limits<std::uint8_t>::max());
  }
}

}  // namespace vl
