// The transcoder's walk through a source precinct: where each packet's parts lie, and what its GCLIs are.
#pragma once

#include "codec/bands.h"
#include "codec/precinct.h"
#include "transcode/bit_cursor.h"

namespace vl {

struct SourcePacket {
  bool raw = false;
  BitCursor flags, gclis, data, signs;  // a sub-packet that is absent is empty
};

// How the GCLIs of one line are coded, in a packet that is not raw.
struct GcliCoding {
  std::uint8_t gtli = 0;
  std::size_t flag_span = 0;  // the groups that one significance flag covers; 0 without flags
  // The line that predicts this one, or null. No prediction is below `least_prediction`.
  const std::uint8_t* reference = nullptr;
  std::uint8_t least_prediction = 0;
  bool flags_keep_prediction = false;  // otherwise flagged groups are empty
};

class SourcePrecinct {
 public:
  // Shapes `bands` and gives them their truncation levels; they are to receive the GCLIs, never coefficients.
  // `previous` is what the precinct above in the same slice left in its bands, or null.
  SourcePrecinct(ByteView codestream, std::size_t offset, const StreamFormat& format,
                 const PrecinctBands* previous, PrecinctBands& bands);

  const StreamFormat& format() const { return format_; }
  BandCoefficients& band(std::size_t index) const { return bands_[index]; }
  // The offset of the next precinct.
  std::size_t end() const { return end_; }

  // To be called for each of the layout's packets in turn.
  SourcePacket next_packet(const PacketInfo& info);

  GcliCoding gcli_coding(std::size_t band, std::size_t row) const;
  // To be called for each of the packet's bands in turn. Whether the packet's cursor overran is not checked.
  void decode_band_gclis(SourcePacket& packet, std::size_t band, std::size_t row) const;

 private:
  // Takes the next `size` bytes, or fails with `overrun`.
  BitCursor take(std::size_t size, const char* overrun);

  const StreamFormat& format_;
  const PrecinctBands* previous_;
  PrecinctBands& bands_;
  PrecinctHeader header_;
  ByteView bytes_;
  std::size_t end_, position_;
};

}  // namespace vl
