#include "transcode/frame_job.h"

#include <optional>

#include "base/error.h"
#include "codec/precinct.h"
#include "codec/weights.h"

namespace vl {
namespace {

// The coarse bands that carry colour: the first three of these components, or their only one.
bool is_low_colour_band(const BandInfo& band) {
  constexpr std::size_t LAST_COMPONENT = 15, LOW_BANDS = 3;
  return band.component >= 1 && band.component <= LAST_COMPONENT && band.band < LOW_BANDS;
}

// Keeps a changed gain from coding the band finer than its source was, which would only waste bytes, and
// from coding a low colour band much coarser, which would tint the picture.
BandWeight restrained(BandWeight weight, const BandInfo& band, QuantPair source, QuantPair target) {
  constexpr int MAX_COLOUR_LOSS = 2;
  const int source_level = truncation_level(band.weight, source);
  while (weight.gain > band.weight.gain && truncation_level(weight, target) < source_level) --weight.gain;
  if (is_low_colour_band(band)) {
    while (weight.gain < MAX_GAIN && truncation_level(weight, target) > source_level + MAX_COLOUR_LOSS) {
      ++weight.gain;
    }
  }
  return weight;
}

std::optional<QuantPair> first_precinct_pair(ByteView codestream, const StreamFormat& format) {
  const std::size_t at = format.header.slice_offset + SLICE_HEADER_BYTES, bands = format.layout.bands.size();
  if (at + precinct_header_bytes(bands) > codestream.size()) return std::nullopt;
  return read_precinct_header(codestream, at, bands).pair;
}

void apply_weights_to_header(FrameJob& job) {
  PacketLayout& layout = job.source.layout;
  WeightTable table = rebuild_weight_table(layout, job.settings.weights);
  const auto source_pair = first_precinct_pair(job.bytes, job.source);
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (source_pair) {
      table[i] = restrained(table[i], layout.bands[i], *source_pair, job.settings.quant.pair());
    }
    layout.bands[i].out_weight = table[i];
  }
  replace_weight_table(job.output_header, layout, table);
}

}  // namespace

FrameJob split_frame_slices(ByteView codestream, const TranscodeSettings& settings) {
  FrameJob job{
      .bytes = codestream, .settings = settings, .source = {.header = parse_codestream_header(codestream)}};
  const CodestreamHeader& header = job.source.header;
  if (header.Lcod != codestream.size() || header.Cw != 0 || header.Fs > 1 || header.Qpih > 1) {
    throw Error("Unsupported stream geometry, sign mode, quantizer or Lcod");
  }
  job.source.layout = build_packet_layout(header);
  job.output_header = to_bytes(codestream.first(header.slice_offset));
  if (settings.path != TranscodePath::PRESERVE && !settings.weights.empty()) apply_weights_to_header(job);
  job.output = parse_bare_header(job.output_header);
  job.slices = scan_slices(codestream, job.source);
  return job;
}

}  // namespace vl
