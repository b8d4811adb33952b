/*
 * Turns component rows into a complete codestream whose main header is a source's header with a
 * few fields patched. write_codestream lays down the header, the slice headers and the end marker,
 * and asks a callback for each precinct; the bands behind it come either from stored ResizedBands
 * or straight from the forward transform. FrameEncoder keeps its transform, checker and component
 * copy between frames, and restarts or refills each one before reading from it.
 */
#include "resize/frame_encoder.h"

#include <algorithm>

#include "base/error.h"
#include "codec/encoder.h"
#include "codec/weights.h"

namespace vl {
namespace {

// Returns the patched header's format.
StreamFormat patch_picture_size(MutableBytes header, CodedSize size) {
  constexpr std::size_t WIDTH_AT = 8, HEIGHT_AT = 10;
  const auto body = find_segment(header, MARKER_PIH);
  // Both fields must fit before either is written. The height ends at byte 12, so a shorter body
  // stays untouched, and the size test below then throws unless the header already held this size.
  if (body && body->size() >= HEIGHT_AT + sizeof size.height) {
    store_be(body->data() + WIDTH_AT, size.width);
    store_be(body->data() + HEIGHT_AT, size.height);
  }
  StreamFormat format = parse_bare_header(header);
  // A second picture header overrides the one just patched.
  if (format.header.Wf != size.width || format.header.Hf != size.height) {
    throw Error("Malformed picture header");
  }
  return format;
}

// Calls bands_of once per precinct in rising order, on which the forward transform relies, as it
// hands out its next precinct whatever number is asked for.
template <typename BandsOf>
void encode_codestream(const TargetStream& stream, QuantPair pair, BandsOf bands_of, Bytes& out) {
  const auto encode = [&](std::size_t precinct) {
    encode_precinct(bands_of(precinct), stream.format, pair, stream.quantizer, out);
  };
  write_codestream(stream, encode, out);
}

bool is_lossless(const StreamFormat& format, QuantPair pair) {
  return format.header.Fq == 0 && std::ranges::all_of(format.layout.bands, [&](const BandInfo& band) {
           return truncation_level(band.weight, pair) == 0;
         });
}

}  // namespace

TargetStream target_stream(ByteView source_header, CodedSize size, std::string_view weights) {
  TargetStream stream{.header_bytes = to_bytes(source_header)};
  stream.format = patch_picture_size(stream.header_bytes, size);
  if (!weights.empty()) {
    // The new table is built for the layout of the patched header. Parsing again afterwards brings
    // the new weights into the format, from which the truncation levels are worked out.
    const PacketLayout& layout = stream.format.layout;
    replace_weight_table(stream.header_bytes, layout, rebuild_weight_table(layout, weights));
    stream.format = parse_bare_header(stream.header_bytes);
  }
  return stream;
}

void write_codestream(const TargetStream& stream, const std::function<void(std::size_t)>& append_precinct,
                      Bytes& out) {
  const CodestreamHeader& header = stream.format.header;
  out.clear();
  append(out, stream.header_bytes);
  for (std::size_t precinct = 0; precinct < precinct_rows(header); ++precinct) {
    // With Hsl at 4, precincts 0, 4 and 8 open slices 0, 1 and 2.
    if (precinct % header.Hsl == 0) append_slice_header(out, precinct / header.Hsl);
    append_precinct(precinct);
  }
  finish_codestream(out);
}

Bytes assemble_codestream(const ResizedBands& bands, QuantPair pair) {
  Bytes out;
  assemble_codestream(bands, pair, out);
  return out;
}

void assemble_codestream(const ResizedBands& bands, QuantPair pair, Bytes& out) {
  const auto stored = [&](std::size_t precinct) -> const PrecinctBands& { return bands.precincts[precinct]; };
  encode_codestream(bands.stream, pair, stored, out);
}

void FrameEncoder::encode_frame_checked(const TargetStream& stream, const RowSource& components,
                                        QuantPair pair, bool check, StageClock& clock, Bytes& out) {
  clock.run(Stage::ENCODE_CHECK, [&] {
    const bool compare = check && is_lossless(stream.format, pair);
    // Reading uses up a row source, so a lossless check first copies the rows and encodes from the
    // copy, which can then be read again for the comparison.
    if (compare) components_.fill_from(plane_size(stream.format.header), components);
    encode(stream, compare ? components_.row_source() : components, pair, clock, out);
    if (!check) return;

    start_check(stream, out);
    if (compare) compare_components();
    checker_.finish();
  });
}

void FrameEncoder::encode(const TargetStream& stream, const RowSource& components, QuantPair pair,
                          StageClock& clock, Bytes& out) {
  transform_.start(stream.format, components);
  const auto transformed = [&](std::size_t) -> const PrecinctBands& {
    return *clock.run(Stage::FORWARD, [&] { return &transform_.next_precinct(); });
  };
  encode_codestream(stream, pair, transformed, out);
}

void FrameEncoder::start_check(const TargetStream& stream, ByteView codestream) {
  checker_.start(codestream);
  const CodestreamHeader &wanted = stream.format.header, &found = checker_.format().header;
  if (found.Wf != wanted.Wf || found.Hf != wanted.Hf || found.components.size() != PLANE_COUNT) {
    throw Error("Resized frame failed its decode check");
  }
}

void FrameEncoder::compare_components() {
  const RowSource encoded = components_.row_source();
  for (std::size_t y = 0; y < components_.height; ++y) {
    // The outer equal walks the planes and the inner one their samples, so a difference in length
    // fails too. Each round takes one row from both sides.
    if (!std::ranges::equal(checker_.next_components(), encoded(), std::ranges::equal)) {
      throw Error("Lossless frame failed its decode check");
    }
  }
}

}  // namespace vl
