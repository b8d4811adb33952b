// Encodes components into a frame codestream of the same kind as a source frame.
#pragma once

#include <string_view>

#include "codec/quantizer.h"
#include "planes/forward_transform.h"
#include "planes/plane_decoder.h"
#include "resize/stage_times.h"

namespace vl {

// All about a new codestream that does not depend on its pictures or its quantisation pair.
struct TargetStream {
  Bytes header_bytes;  // up to the first slice header
  StreamFormat format;
  Quantizer quantizer = Quantizer::UNIFORM;
};

struct CodedSize {
  std::uint16_t width = 0, height = 0;
};

// Keeps the source's main header byte for byte, but for the picture size and, when `weights` is not empty,
// the weight table.
TargetStream target_stream(ByteView source_header, CodedSize size, std::string_view weights);

// Replaces `out` by the header, the slices and the end marker, with each precinct appended by the caller.
void write_codestream(const TargetStream& stream, const std::function<void(std::size_t)>& append_precinct,
                      Bytes& out);

// A frame after the forward transform, ready to be quantised at any setting.
struct ResizedBands {
  TargetStream stream;
  std::vector<PrecinctBands> precincts;
};

Bytes assemble_codestream(const ResizedBands& bands, QuantPair pair);
// Replaces the content of `out`, whose memory it reuses.
void assemble_codestream(const ResizedBands& bands, QuantPair pair, Bytes& out);

class FrameEncoder {
 public:
  // Replaces the content of `out`. With `check` the result is decoded again, and when the setting loses
  // nothing it must give back the very components.
  void encode_frame_checked(const TargetStream& stream, const RowSource& components, QuantPair pair,
                            bool check, StageClock& clock, Bytes& out);

 private:
  void encode(const TargetStream& stream, const RowSource& components, QuantPair pair, StageClock& clock,
              Bytes& out);
  void start_check(const TargetStream& stream, ByteView codestream);
  void compare_components();

  ForwardTransform transform_;
  PlaneDecoder checker_;
  BayerPlanes components_;  // kept only for the check of a lossless frame
};

}  // namespace vl
