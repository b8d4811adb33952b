/*
 * Builds codestream headers byte by byte and checks what the parser, the slice scanner and the
 * weight editor make of them. The helpers supply valid segments, and header_of() joins them
 * between the start marker and a slice header. The tests then alter a byte or leave a segment out,
 * and compare the parsed values or the exact error text. The slice test needs real precincts, so
 * it starts from a random frame instead.
 */
#include "codec/header.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "codec/frames.h"
#include "codec/slices.h"
#include "codec/weights.h"
#include "support/errors.h"

namespace vl {
namespace {

using testing::ElementsAre;

// The length field counts its own two bytes but not the marker, so a body of 4 bytes gets a length
// of 6.
Bytes segment(std::uint16_t marker, const Bytes& body) {
  Bytes out;
  append_be(out, marker);
  append_be<std::uint16_t>(out, body.size() + 2);
  append(out, body);
  return out;
}

// Ends with a slice header because the parser reads segments until it meets one; without it the
// result is "End of codestream before the first slice".
Bytes header_of(std::initializer_list<Bytes> segments) {
  Bytes out = {0xFF, 0x10};
  for (const Bytes& part : segments) append(out, part);
  append_slice_header(out, 0);
  return out;
}

// 4030 by 2160, two components of one level, with the bytes at these offsets changed.
Bytes picture(std::initializer_list<std::pair<int, int>> changes = {}) {
  // Numbers are big-endian: 0x0F 0xBE at offset 8 is 4030. The error cases change offsets 15
  // (slice height), 16 (components), 18 (group size), 21 (progression order) and 22
  // (decomposition).
  Bytes body = {0, 0, 0, 0, 0, 0, 0, 0,  0x0F, 0xBE, 0x08, 0x70,
                0, 0, 0, 8, 2, 4, 8, 20, 0x24, 0x13, 0x11, 0xD5};
  for (const auto& [offset, value] : changes) body[offset] = value;
  return segment(MARKER_PIH, body);
}

// Two bytes per component leave the decomposition to the picture header, one level each way. That
// makes four bands each, so a matching weight table has 8 entries.
const Bytes COMPONENTS = segment(MARKER_CDT, {16, 0x11, 16, 0x11});
Bytes weights(std::size_t count) { return segment(MARKER_WGT, Bytes(2 * count, 1)); }

TEST(Header, GivesBandsTheirWidthsAndWeightsInPacketOrder) {
  Bytes codestream = header_of({segment(MARKER_WGT, {0, 10, 1, 11}), segment(0xFF15, {1, 2, 3}), picture(),
                                segment(MARKER_CDT, {16, 0x11, 0x11, 16, 0x11, 0x00}),
                                segment(MARKER_WGT, {2, 12, 3, 13, 4, 14})});
  patch_pih_length(codestream);
  const auto [header, layout] = parse_stream_format(codestream);
  EXPECT_EQ(header.Lcod, codestream.size());
  EXPECT_EQ(header.slice_offset, codestream.size() - SLICE_HEADER_BYTES);
  EXPECT_THAT((std::array{header.Fq, header.Cpih, header.Qpih, header.Fs, header.Rm}),
              ElementsAre(2, 3, 1, 1, 1));
  // A precinct spans 4 picture lines here: 2160 / 4 = 540 precincts, and at 8 to a slice that is
  // 67.5, rounded up.
  EXPECT_EQ(slice_count(header), 68u);

  std::vector<std::array<std::size_t, 5>> bands;
  for (const BandInfo& band : layout.bands) {
    bands.push_back({band.width, band.lines, band.groups, band.sig_groups, band.weight.gain});
  }
  // The gains show the order: the weight table's third pair, gain 2, belongs to the second
  // component's only band, which the layout lists last. Widths round up to groups of 4, and those
  // to sets of 8, so 1007 gives 252 groups and 32 significance groups.
  EXPECT_THAT(bands, ElementsAre(ElementsAre(1008, 1, 252, 32, 0), ElementsAre(1007, 1, 252, 32, 1),
                                 ElementsAre(1008, 1, 252, 32, 3), ElementsAre(1007, 1, 252, 32, 4),
                                 ElementsAre(2015, 2, 504, 63, 2)));
}

TEST(Header, NamesWhatIsWrong) {
  const Bytes many = segment(MARKER_CDT, Bytes(2 * 200, 0));
  const std::pair<Bytes, std::string> cases[] = {
      {{0xFF}, "Codestream header truncated at 0"},
      {{0xFF, 0x11}, "Codestream does not start with SOC"},
      {{0xFF, 0x10, 0xFF, 0x11}, "End of codestream before the first slice"},
      {{0xFF, 0x10, 0xFF, 0x12, 0}, "Codestream header truncated at 4"},
      {{0xFF, 0x10, 0xFF, 0x12, 0, 1}, "Marker ff12 has length 1"},
      {{0xFF, 0x10, 0x00, 0x12, 0, 3}, "Marker 0012 runs past the codestream"},
      {header_of({segment(MARKER_PIH, Bytes(23, 1))}), "Picture header body is 23 bytes"},
      {header_of({picture({{15, 0}})}), "Slice height is zero"},
      {header_of({picture({{16, 0}})}), "No components"},
      {header_of({picture({{21, 0x23}})}), "Progression order 2 is not supported"},
      {header_of({COMPONENTS}), "Component table before picture header"},
      {header_of({picture(), segment(MARKER_CDT, Bytes(5, 0))}),
       "Component table of 5 bytes for 2 components"},
      {header_of({picture({{16, 200}}), many, many}), "More than 255 components"},
      {header_of({segment(MARKER_WGT, {1})}), "Weight table has an odd length"},
      {header_of({weights(8)}), "Picture header missing"},
      {header_of({picture(), weights(8)}), "Component table missing"},
      {header_of({picture(), COMPONENTS}), "Weight table missing"},
      {header_of({picture(), COMPONENTS, weights(7)}), "Weight table has 7 entries for 8 bands"},
      {header_of({picture({{18, 0}}), COMPONENTS, weights(8)}), "Zero group size"},
      {header_of({picture({{22, 0x12}}), COMPONENTS, weights(12)}),
       "Vertical decomposition 2 is not supported"},
      {header_of({picture(), segment(MARKER_CDT, {16, 0, 0, 16, 0, 0x30}), weights(5)}),
       "Component 1 decomposition 3x0 is not supported"},
  };
  for (const auto& [bytes, text] : cases)
    EXPECT_EQ(support::error_of([&] { parse_stream_format(bytes); }), text);
}

TEST(Slices, MustFillTheCodestreamExactly) {
  const Bytes frame = camera::random_frame({.height = 22, .slice_height = 4}).bytes;
  const StreamFormat format = parse_stream_format(frame);
  const std::vector<SliceSpan> slices = scan_slices(frame, format);
  ASSERT_EQ(slices.size(), 2u);
  EXPECT_EQ(slices[1].first_precinct, 4u);
  EXPECT_EQ(slices[1].precincts, 2u);

  const std::size_t second = slices[1].start;
  // Counted from the second slice's start, offset 3 is in its length, 5 in its index, which is not
  // checked, and 6 begins the first precinct's header. A cut at 4 takes the index away and is
  // noticed only at that precinct.
  const std::pair<std::function<void(Bytes&)>, std::string> cases[] = {
      {[&](Bytes& bytes) { bytes[second + 5] = 9; }, "no error"},
      {[&](Bytes& bytes) { bytes[second + 3] = 5; }, "Invalid slice marker"},
      {[&](Bytes& bytes) { bytes[second + 6] = 1; }, "Precinct stride exceeds input"},
      {[&](Bytes& bytes) { bytes.resize(second + 4); },
       "Precinct header at " + std::to_string(second + 6) + " is truncated"},
      {[&](Bytes& bytes) { bytes.push_back(0); }, "Input EOC is not exact"},
      {[&](Bytes& bytes) { bytes.back() = 0; }, "Input EOC is not exact"},
  };
  for (const auto& [change, text] : cases) {
    Bytes bytes = frame;
    change(bytes);
    EXPECT_EQ(support::error_of([&] { scan_slices(bytes, format); }), text);
  }
}

TEST(Weights, FollowTheChangesAndSurviveTheHeader) {
  const Bytes original = header_of({picture(), COMPONENTS, weights(8)});
  const PacketLayout layout = parse_stream_format(original).layout;
  // Gain and priority of each band, as two hexadecimal digits.
  const std::pair<std::string, std::string> cases[] = {
      {" , all: +1,c0:p,c0:p300,c0:+,c1,c0:99999999999", "11 11 11 11 11 11 11 11 "},
      {"all:+2147483647", "f1 f1 f1 f1 f1 f1 f1 f1 "},
      {"x:-20, cc1:+1 ,c+1:2", "01 01 01 01 31 31 31 31 "},
      {"c0l2:p+3,l1:4", "11 51 13 11 11 51 11 11 "},
  };
  // Gain and priority start at 1, and entries that don't parse or are out of range are skipped.
  // Gain changes add, signed or not, and clamp to 0..15 after each entry: x:-20 takes the bands to
  // 0, then +1 and 2 make 3 for component 1. Clamping only at the end would leave 0. A p sets the
  // priority outright, so p+3 gives 3, not 4.
  for (const auto& [changes, expected] : cases) {
    Bytes bytes = original;
    replace_weight_table(bytes, layout, rebuild_weight_table(layout, changes));
    std::string found;
    for (const BandInfo& band : parse_stream_format(bytes).layout.bands) {
      found += fmt::format("{:x}{:x} ", band.weight.gain, band.weight.priority);
    }
    EXPECT_EQ(found, expected) << changes;
  }
  // Segments of three and five entries parse like a single table, but the replacement refuses to
  // spread eight entries over them.
  Bytes split = header_of({picture(), COMPONENTS, weights(3), weights(5)});
  EXPECT_EQ(support::error_of([&] { replace_weight_table(split, layout, WeightTable(8)); }),
            "Weight table size mismatch");
}

}  // namespace
}  // namespace vl
