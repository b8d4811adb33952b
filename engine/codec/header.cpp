/*
 * Turns the marker segments ahead of the first slice into a CodestreamHeader, and writes the
 * markers and the length that frame the slices. Parsing walks from segment to segment: the picture
 * header's component count sizes the component tables, and once a slice marker ends the walk, the
 * weight count is checked against the bands that the components announce. Writing appends to the
 * caller's bytes, with the total length patched in last.
 */
#include "codec/header.h"

#include <limits>

#include "base/byte_reader.h"
#include "base/error.h"

namespace vl {
namespace {

constexpr std::size_t PICTURE_HEADER_BYTES = 24;
// The picture header counts components in one byte, but repeated component tables could list any number.
constexpr std::size_t MAX_COMPONENTS = 255;

// Bits count from the least significant: bit_field(0x52, 4, 4) is 5 and bit_field(0x52, 0, 4) is
// 2.
constexpr std::uint8_t bit_field(std::uint8_t byte, unsigned lowest, unsigned count) {
  return byte >> lowest & ((1u << count) - 1);
}

std::uint16_t header_word(ByteView bytes, std::size_t at) {
  if (at + 2 > bytes.size()) throw Error::format("Codestream header truncated at {}", at);
  return load_be<std::uint16_t>(&bytes[at]);
}

// The length counts its own two bytes but not the marker's. With the marker at 2 and a length of
// 26, the 24 bytes of body start at 6 and the next marker is at 30.
ByteView segment_body(ByteView bytes, std::size_t at, std::uint16_t marker) {
  const std::size_t length = header_word(bytes, at + 2);
  if (length < 2) throw Error::format("Marker {:04x} has length {}", marker, length);
  if (at + 2 + length > bytes.size()) throw Error::format("Marker {:04x} runs past the codestream", marker);
  return bytes.subspan(at + 4, length - 2);
}

// Returns the number of components that it announces.
std::size_t read_picture_header(ByteView body, CodestreamHeader& header) {
  // Longer bodies pass, and what follows the known fields is ignored.
  if (body.size() < PICTURE_HEADER_BYTES) throw Error::format("Picture header body is {} bytes", body.size());
  ByteReader in(body);
  header.Lcod = in.u32();
  in.skip(4);  // profile and level
  header.Wf = in.u16();
  header.Hf = in.u16();
  header.Cw = in.u16();
  header.Hsl = in.u16();
  const std::size_t component_count = in.u8();
  header.Ng = in.u8();
  header.Ss = in.u8();
  header.Bw = in.u8();
  const std::uint8_t precision = in.u8(), order = in.u8(), levels = in.u8(), coding = in.u8();
  header.Fq = bit_field(precision, 4, 4);
  header.Br = bit_field(precision, 0, 4);
  header.Ppoc = bit_field(order, 4, 3);
  header.Cpih = bit_field(order, 0, 4);
  header.Nlx = bit_field(levels, 4, 4);
  header.Nly = bit_field(levels, 0, 4);
  header.Lh = bit_field(coding, 7, 1);
  header.Rl = bit_field(coding, 6, 1);
  header.Qpih = bit_field(coding, 4, 2);
  header.Fs = bit_field(coding, 2, 2);
  header.Rm = bit_field(coding, 0, 2);

  // slice_count divides by this.
  if (header.Hsl == 0) throw Error("Slice height is zero");
  if (component_count == 0) throw Error("No components");
  if (header.Ppoc != 1) throw Error::format("Progression order {} is not supported", header.Ppoc);
  return component_count;
}

void append_components(ByteView body, std::size_t count, CodestreamHeader& header) {
  if (count == 0) throw Error("Component table before picture header");
  // The size alone tells the two entry forms apart: for 3 components, 9 bytes carry levels of
  // their own and 6 bytes take the picture header's. Other sizes throw, so the loop below cannot
  // stop inside an entry.
  const bool own_levels = body.size() == 3 * count;
  if (!own_levels && body.size() != 2 * count) {
    throw Error::format("Component table of {} bytes for {} components", body.size(), count);
  }
  if (header.components.size() + count > MAX_COMPONENTS) {
    throw Error::format("More than {} components", MAX_COMPONENTS);
  }
  for (ByteReader in(body); in.remaining() > 0;) {
    const std::uint8_t depth = in.u8(), sampling = in.u8();
    // Packed like a table's own byte, so that both forms are split the same way below.
    const std::uint8_t levels = own_levels ? in.u8() : header.Nlx << 4 | header.Nly;
    header.components.push_back({.Bc = depth,
                                 .sx = bit_field(sampling, 4, 4),
                                 .sy = bit_field(sampling, 0, 4),
                                 .Nlx = bit_field(levels, 4, 4),
                                 .Nly = bit_field(levels, 0, 4)});
  }
}

void append_weight_pairs(ByteView body, std::vector<BandWeight>& weights) {
  if (body.size() % 2 != 0) throw Error("Weight table has an odd length");
  for (std::size_t at = 0; at < body.size(); at += 2) weights.push_back({body[at], body[at + 1]});
}

void check_tables(const CodestreamHeader& header) {
  if (header.components.empty()) throw Error("Component table missing");
  if (header.weights.empty()) throw Error("Weight table missing");
  std::size_t bands = 0;
  // Nlx 5 and Nly 1 make 8 bands; an undecomposed component makes 1.
  for (const ComponentInfo& component : header.components) bands += component.Nlx + 2 * component.Nly + 1;
  if (header.weights.size() != bands) {
    throw Error::format("Weight table has {} entries for {} bands", header.weights.size(), bands);
  }
}

}  // namespace

CodestreamHeader parse_codestream_header(ByteView bytes) {
  if (header_word(bytes, 0) != MARKER_SOC) throw Error("Codestream does not start with SOC");
  CodestreamHeader header;
  std::size_t component_count = 0;  // stays 0 until there is a picture header
  std::size_t at = 2;
  for (std::uint16_t marker; (marker = header_word(bytes, at)) != MARKER_SLH;) {
    if (marker == MARKER_EOC) throw Error("End of codestream before the first slice");
    const ByteView body = segment_body(bytes, at, marker);
    if (marker == MARKER_PIH) component_count = read_picture_header(body, header);
    if (marker == MARKER_CDT) append_components(body, component_count, header);
    if (marker == MARKER_WGT) append_weight_pairs(body, header.weights);
    // Even an empty body moves on by 4 bytes, so the walk ends at a slice marker or with an error.
    at += 4 + body.size();
  }
  if (component_count == 0) throw Error("Picture header missing");
  // Waits for the end of the walk, since a weight table may come before the component table.
  check_tables(header);
  header.slice_offset = at;
  return header;
}

// The result is a view into `codestream`, so writes through it change the caller's bytes. It is
// empty when the slices or the end come before a match.
std::optional<MutableBytes> find_segment(MutableBytes codestream, std::uint16_t wanted) {
  for (std::size_t at = 2; at + 4 <= codestream.size();) {
    const auto marker = load_be<std::uint16_t>(&codestream[at]);
    if (marker == MARKER_SLH) break;
    const std::size_t length = load_be<std::uint16_t>(&codestream[at + 2]);
    if (length < 2 || at + 2 + length > codestream.size()) throw Error("Malformed picture header");
    if (marker == wanted) return codestream.subspan(at + 4, length - 2);
    at += 2 + length;
  }
  return std::nullopt;
}

// A precinct spans 2^Nly of a component's lines, which are half the mosaic's: with Nly 1, Hf 1080
// gives 270 rows and 1082 gives 271.
std::size_t precinct_rows(const CodestreamHeader& header) {
  return ceil_div(header.Hf / 2, 1u << header.Nly);
}

std::size_t slice_count(const CodestreamHeader& header) {
  return ceil_div(precinct_rows(header), header.Hsl);
}

void append_slice_header(Bytes& codestream, std::size_t index) {
  append_be(codestream, MARKER_SLH);
  append_be<std::uint16_t>(codestream, SLICE_HEADER_BYTES - 2);
  append_be<std::uint16_t>(codestream, index);
}

// The length is the size as it stands, so nothing may be appended afterwards.
void patch_pih_length(MutableBytes codestream) {
  const auto body = find_segment(codestream, MARKER_PIH);
  if (!body || body->size() < sizeof(std::uint32_t)) throw Error("Missing PIH length field");
  if (codestream.size() > std::numeric_limits<std::uint32_t>::max()) throw Error("Frame too long");
  store_be<std::uint32_t>(body->data(), codestream.size());
}

void finish_codestream(Bytes& codestream) {
  // Goes first, because the length must count these two bytes too.
  append_be(codestream, MARKER_EOC);
  patch_pih_length(codestream);
}

}  // namespace vl
