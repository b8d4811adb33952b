/*
 * Holds the codestream decoder to three sources of truth: the coefficients recorded while a frame
 * was written, bits packed by hand, and decode_precinct_reference, the plain form. Where the fast
 * path is compared, the check is repeated for the vector targets of the machine. Damaged frames
 * must fail or succeed alike in both forms, down to the message.
 */
#include "codec/decoder.h"

#include <gmock/gmock.h>

#include "codec/band_samples.h"
#include "codec/decoder_kernels.h"
#include "codec/frames.h"
#include "codec/quantizer.h"
#include "support/errors.h"

namespace vl {
namespace {

using testing::ElementsAre;

TEST(Decoder, FindsWhatTheCameraCoded) {
  for (const auto& [name, frame] : support::frames_in_every_syntax()) {
    // The plain form is checked against the recorded coefficients first, because a later test uses
    // it as the reference on damaged input.
    EXPECT_TRUE(support::decode_frame(frame.bytes, decode_precinct_reference) == frame.coded) << name;
    support::for_each_vector_target([&](const std::string& target) {
      EXPECT_TRUE(support::decode_frame(frame.bytes) == frame.coded) << name << " on " << target;
    });
  }
}

// Falling back to the plain form would be right too, but twenty times slower.
TEST(Decoder, KernelsTakeEveryWellFormedPrecinct) {
  const auto decode = [](ByteView bytes, std::size_t offset, const StreamFormat& format,
                         const PrecinctBands* previous, PrecinctBands& bands) {
    // The ordinary decoder runs first to find where the precinct ends. The kernels then get the
    // bytes from behind the header up to that end and must accept them themselves, since
    // decode_precinct alone would not show which form did the work.
    const std::size_t end = decode_precinct(bytes, offset, format, previous, bands);
    const PrecinctHeader header = read_precinct_header(bytes, offset, bands.size());
    EXPECT_TRUE(
        try_decode_packets({bytes, offset + header.header_len, end, header, format, previous}, bands));
    return end;
  };
  for (const auto& [name, frame] : support::frames_in_every_syntax())
    support::decode_frame(frame.bytes, decode);
}

// Data bits come plane by plane, highest first, four samples to a plane. The first group has the
// single plane 1001, and its two non-zero samples take the signs 0 and 1, which gives 1 0 0 -1. In
// the second group the planes 1000 0010 1011 give 5 0 3 1, of which the line keeps -5 and 0.
TEST(Decoder, ReadsBitsWrittenByHand) {
  // The second group codes 5 0 3 1 where the line has room for two; the second line's first group is 20 deep.
  const Bytes frame =
      support::frame_by_hand(6, 0, {"10 1110", "1001 | 1000 0010 1011", "01 | 1 01"},
                             {std::string(20, '1') + "0 0", "0100" + std::string(56, '0'), "1"});
  // The 60 data bits of the second line are 15 planes of four, so the group marked 20 deep still
  // reads only 15. Its lone bit is in the highest plane, worth 2^14 = 16384.
  EXPECT_THAT(support::decode_frame(frame)[0].bands[0],
              ElementsAre(1, 0, 0, -1, -5, 0, 0, -16384, 0, 0, 0, 0));
}

// Each part is padded to whole bytes, which decides the error. Three planes need 12 bits: with one
// data byte and nothing behind it the read leaves the precinct, but with a sign byte behind it the
// read stays inside and is caught afterwards as 2 of 1 bytes used.
TEST(Decoder, NamesWhatIsWrong) {
  const std::pair<support::HandPacket, std::string> cases[] = {
      {{std::string(32, '1')}, "Unary code longer than 31"},
      {{"1111111 0"}, "Read of 1 bits runs past the precinct"},
      {{"1110 0", "1111"}, "Read of 12 bits runs past the precinct"},
      {{"11111111", "0 0"}, "GCLI sub-packet used 2 of 1 bytes"},
      {{"1110 0", "1111 1111", "1"}, "data sub-packet used 2 of 1 bytes"},
      {{"0 10", "0011"}, "Read of 2 bits runs past the precinct"},
  };
  for (const auto& [packet, text] : cases) {
    const Bytes frame = support::frame_by_hand(6, 0, {"0 0"}, packet);
    // Without the EOC marker, whose ones would lengthen a unary code.
    const ByteView bytes = ByteView(frame).first(frame.size() - 2);
    const StreamFormat format = parse_stream_format(bytes);
    PrecinctBands bands;
    EXPECT_EQ(support::error_of(
                  [&] { decode_precinct(bytes, format.header.slice_offset + 6, format, nullptr, bands); }),
              text);
  }
}

TEST(Decoder, KernelsAgreeWithThePlainFormOnDamagedInput) {
  std::minstd_rand random(1);
  for (const auto& [name, frame] : support::frames_in_every_syntax()) {
    for (int trial = 0; trial < 15; ++trial) {
      const Bytes bytes = support::damaged(frame.bytes, random);
      // The pair holds both the message and the coefficients, so damage that still decodes is
      // compared by its values.
      const auto outcome = [&](support::PrecinctDecoder decode) {
        std::vector<camera::Precinct> precincts;
        const std::string error =
            support::error_of([&] { precincts = support::decode_frame(bytes, decode); });
        return std::pair(error, precincts);
      };
      const auto expected = outcome(decode_precinct_reference);
      support::for_each_vector_target([&](const std::string& target) {
        EXPECT_TRUE(outcome(decode_precinct) == expected) << name << ", trial " << trial << " on " << target;
      });
    }
  }
}

TEST(BandSamples, ReconstructEveryMagnitudeAsTheTablesDo) {
  const DequantTables tables = build_dequant_tables();
  // With levels up to 15, each gtli from 1 to 14 has 2^(gcli-gtli) entries for each gcli above it,
  // 65504 in total. The row for gtli 2 and gcli 5 therefore has 8.
  ASSERT_EQ(tables.entries.size(), 65504u);
  EXPECT_THAT(std::span(tables.entries).subspan(tables.offsets[16 * 2 + 5], 8),
              ElementsAre(0, 4, 8, 12, 17, 21, 25, 29));
  for (unsigned gtli = 1; gtli < MAX_LEVEL; ++gtli) {
    for (unsigned gcli = gtli + 1; gcli <= MAX_LEVEL; ++gcli) {
      BandCoefficients band;
      band.shape({.width = 1u << (gcli - gtli)});
      band.gtli = gtli;
      std::ranges::fill(band.gclis(0), gcli);
      std::vector<std::int32_t> expected;
      for (std::uint16_t& code : band.coefficients(0)) {
        // The index doubles as the magnitude, and the band is exactly wide enough to hold each one
        // once. Every third code is negative, starting with 0, so a zero with its sign bit set
        // must also come out as 0. The factor 4 answers the shift of 2 passed to dequantize_band.
        const std::size_t i = expected.size();
        code = i << gtli | (i % 3 == 0 ? SIGN_BIT : 0);
        expected.push_back(tables.entries[tables.offsets[16 * gtli + gcli] + i] * (i % 3 == 0 ? -4 : 4));
      }
      support::for_each_vector_target([&](const std::string& target) {
        std::vector<std::int32_t> samples(expected.size());
        dequantize_band(band, 0, 2, samples);
        EXPECT_TRUE(samples == expected) << gtli << " " << gcli << " on " << target;
      });
    }
  }
}

}  // namespace
}  // namespace vl
