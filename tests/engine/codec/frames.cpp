/*
 * Supplies the codec tests with codestreams and with a way to take them apart again. Frames come
 * from the camera's writer in many syntaxes, from strings of bits for exact layouts, or as damaged
 * copies of either. decode_frame runs a whole stream through the precinct decoder it is given and
 * returns the same structure that the writer recorded, so a test can compare the two with ==.
 * for_each_vector_target repeats a check under each instruction set that Highway built and the
 * machine supports.
 */
#include "codec/frames.h"

#include <hwy/targets.h>

#include "codec/precinct.h"
#include "codec/slices.h"

namespace support {
namespace {

vl::Bytes from_bits(std::string text) {
  // Spaces and bars in the text are there for the reader only and are dropped.
  std::erase_if(text, [](char c) { return c != '0' && c != '1'; });
  vl::Bytes bytes(vl::ceil_div(text.size(), 8), 0);
  // The first bit goes to the top of the first byte and missing bits stay zero, so "10 1110"
  // becomes 0xB8. An empty text gives no bytes.
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i / 8] |= (text[i] - '0') << (7 - i % 8);
  return bytes;
}

}  // namespace

const std::vector<NamedFrame>& frames_in_every_syntax() {
  // Built on the first call and shared by later ones, as making 48 frames is slow work: three
  // geometries, eight modes, two kinds of content.
  static const std::vector<NamedFrame> frames = [] {
    const std::vector<camera::Format> geometries = {
        {.width = 1030, .height = 26, .slice_height = 3},
        {.width = 46, .height = 20, .levels = {5, 5, 5, 5}, .significance_group = 1, .fraction_bits = 2},
        {.width = 4218, .height = 12, .levels = {camera::UNDECOMPOSED, 0, 2}, .significance_group = 19},
    };
    std::vector<NamedFrame> made;
    for (camera::Format format : geometries) {
      for (unsigned modes = 0; modes < 8; ++modes) {
        // The three low bits of modes switch the three flags independently, so 0 to 7 covers every
        // combination.
        format.separate_signs = modes & 1;
        format.uniform_quantizer = modes & 2;
        format.flags_mean_empty = modes & 4;
        const std::string name = "width " + std::to_string(format.width) + ", modes " + std::to_string(modes);
        made.push_back({name + ", grain", camera::random_frame(format, {}, modes + 1)});
        made.push_back({name + ", all depths", frame_of_all_depths(format, 15, 14, modes + 1)});
      }
    }
    return made;
  }();
  return frames;
}

camera::Frame frame_of_all_depths(const camera::Format& format, int deepest, int coarsest_q,
                                  std::uint32_t seed) {
  std::minstd_rand random(seed);
  camera::CodestreamWriter writer(format, {}, seed);
  camera::Frame frame;
  for (int row = 0; row < camera::precinct_count(format); ++row) {
    // The second precinct has q 0 whatever the seed, so a frame of two or more rows has one at the
    // finest setting. The others draw q from 0 to coarsest_q inclusive.
    camera::Precinct precinct{.q = row == 1 ? 0 : static_cast<int>(random() % (coarsest_q + 1)),
                              .r = static_cast<int>(random() % 32)};
    for (const camera::Band& band : camera::bands_of(format)) {
      auto& values = precinct.bands.emplace_back(band.lines * band.width);
      // About half of the bands may reach the deepest level, the rest a random one. Each run of
      // four samples then draws its own depth up to that, or keeps the band's depth throughout
      // when all_deep is set. A depth of 0 gives four zeros.
      const int band_depth = random() % 2 ? deepest : random() % (deepest + 1);
      const bool all_deep = random() % 4 == 0;
      for (std::size_t i = 0, depth = 0; i < values.size(); ++i) {
        if (i % 4 == 0) depth = all_deep ? band_depth : random() % (band_depth + 1);
        const int magnitude = random() % (1 << depth);
        values[i] = random() % 2 ? magnitude : -magnitude;
      }
    }
    // What is recorded is the precinct that add() returns, not the values drawn above.
    frame.coded.push_back(writer.add(std::move(precinct)));
  }
  frame.bytes = writer.finish();
  return frame;
}

vl::Bytes frame_by_hand(int band_width, int q, const HandPacket& first_line, const HandPacket& second_line) {
  const camera::Format format{
      .width = 2 * band_width, .height = 4, .levels = {camera::UNDECOMPOSED}, .weights = {{0, 0}}};
  vl::Bytes out = camera::CodestreamWriter(format).finish();
  // The writer finishes an empty stream with its end marker. The marker is cut off here so that a
  // slice can follow the headers, and finish_codestream closes the stream again.
  out.resize(out.size() - sizeof vl::MARKER_EOC);
  vl::append_slice_header(out, 0);
  const std::size_t start = vl::begin_precinct(out, {static_cast<std::uint8_t>(q), 0}, 1);
  for (const HandPacket& packet : {first_line, second_line}) {
    const vl::Bytes gclis = from_bits(packet.gclis), data = from_bits(packet.data),
                    signs = from_bits(packet.signs);
    out.resize(out.size() + vl::PACKET_HEADER_BYTES);
    // The sizes count padded bytes. The header lists data before gclis, whereas the parts
    // themselves follow as gclis, data, signs.
    vl::store_packet_header(&out[out.size() - vl::PACKET_HEADER_BYTES],
                            {false, data.size(), gclis.size(), signs.size()});
    for (const vl::Bytes& part : {gclis, data, signs}) vl::append(out, part);
  }
  vl::end_precinct(out, start, 1);
  vl::finish_codestream(out);
  return out;
}

vl::Bytes damaged(const vl::Bytes& codestream, std::minstd_rand& random) {
  // Damage starts behind the first slice header, so the stream's own headers still parse and
  // errors arise in the precincts or in later slices.
  const std::size_t first = vl::parse_codestream_header(codestream).slice_offset + vl::SLICE_HEADER_BYTES;
  vl::Bytes copy = codestream;
  const std::size_t at = first + random() % (copy.size() - first);
  switch (random() % 4) {
    case 0: copy[at] ^= 1 << random() % 8; break;
    case 1: copy[at] = random(); break;
    // Runs of ones lengthen unary codes and runs of zeros end them early. Both are clipped at the
    // end of the copy.
    case 2: std::fill_n(&copy[at], std::min<std::size_t>(1 + random() % 20, copy.size() - at), 0xFF); break;
    default: std::fill_n(&copy[at], std::min<std::size_t>(1 + random() % 4, copy.size() - at), 0);
  }
  return copy;
}

std::vector<camera::Precinct> decode_frame(vl::ByteView codestream, PrecinctDecoder decode) {
  const vl::StreamFormat format = vl::parse_stream_format(codestream);
  std::vector<camera::Precinct> precincts;
  vl::PrecinctBands bands, previous;
  for (const vl::SliceSpan& slice : vl::scan_slices(codestream, format)) {
    for (std::size_t offset = slice.start + vl::SLICE_HEADER_BYTES, i = 0; i < slice.precincts; ++i) {
      const vl::QuantPair pair =
          vl::read_precinct_header(codestream, offset, format.layout.bands.size()).pair;
      // The first precinct of a slice gets no previous one, because prediction must not reach
      // across slices. The decoder returns the offset at which the next precinct starts, which is
      // why the pair is read beforehand.
      offset = decode(codestream, offset, format, i > 0 ? &previous : nullptr, bands);
      camera::Precinct& precinct = precincts.emplace_back(camera::Precinct{pair.q, pair.r});
      for (const vl::BandCoefficients& band : bands) {
        auto& values = precinct.bands.emplace_back();
        for (std::size_t row = 0; row < band.lines(); ++row) {
          for (const std::uint16_t code : band.coefficients(row)) values.push_back(vl::signed_value(code));
        }
      }
      // The bands just decoded become the previous ones, and the older buffer is used again. A
      // decoder therefore meets leftover content in bands and has to overwrite it.
      std::swap(bands, previous);
    }
  }
  return precincts;
}

void for_each_vector_target(const std::function<void(const std::string& name)>& test) {
  for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
    hwy::SetSupportedTargetsForTest(target);
    test(hwy::TargetName(target));
  }
  // Zero lifts the override; otherwise later tests would stay pinned to the last target tried.
  hwy::SetSupportedTargetsForTest(0);
}

}  // namespace support
