/*
 * Follows the encoder through its stages: quantising one group of four, choosing the quantiser
 * pair of a precinct, turning wavelet samples into codes and writing packets. Small cases carry
 * values worked out by hand. The last test then compares the fast path, which goes from source
 * bands to bytes in one step, with the plain route of quantize_precinct_bands followed by
 * write_precinct_packets.
 */
#include "codec/encoder.h"

#include <gmock/gmock.h>

#include "codec/band_samples.h"
#include "codec/encoder_kernels.h"
#include "codec/frames.h"
#include "support/errors.h"

namespace vl {
namespace {

using testing::ElementsAre;

// Components of one band each, with gain 0.
StreamFormat plain_format(int band_width, int components, bool separate_signs = true) {
  // A whole frame is made just to have its header parsed. Its bytes are gone when the function
  // returns, so the format must not refer to them.
  const Bytes frame = camera::random_frame({.width = 2 * band_width,
                                            .height = 4,
                                            .levels = std::vector(components, camera::UNDECOMPOSED),
                                            .separate_signs = separate_signs,
                                            .weights = std::vector<camera::Weight>(components)})
                          .bytes;
  return parse_stream_format(frame);
}

TEST(Quantizer, CodesAGroup) {
  struct Case {
    GroupValues values;
    GroupTarget target;
    unsigned gcli;
    std::array<std::uint16_t, 4> codes;
  };
  // With gtli 3 the step is 8. UNIFORM_NEAREST turns 12 into 16, 3 into 0, 4 into 8 and 20 into
  // 24, halves going up, and DEADZONE cuts 23 down to 16 where the default gives 24. The gcli is
  // the bit length of the largest magnitude, unless the group quantises to nothing.
  const Case cases[] = {
      {{5, 0, 3, -9}, {2, 20}, 4, {4, 0, 4, 8 | SIGN_BIT}},
      {{5, -1, 0, 2}, {3, 20}, 4, {8, 0, 0, 0}},  // grain, at the first component's threshold
      {{5, -1, 0, 2}, {3, 22}, 3, {0, 0, 0, 0}},
      {{40, 23, 0, -3}, {3, 20}, 6, {40, 24, 0, 0}},
      {{40, 23, 0, -3}, {3, 20, Quantizer::DEADZONE}, 6, {40, 16, 0, 0}},
      {{12, 3, 4, 20}, {3, 20, Quantizer::UNIFORM_NEAREST}, 5, {16, 0, 8, 24}},
      {{3, 3, 3, 3}, {3, 20, Quantizer::UNIFORM_NEAREST}, 0, {0, 0, 0, 0}},
      {{1, -2, 0, 32767}, {0, 20}, 15, {1, 2 | SIGN_BIT, 0, 32767}},
  };
  for (const Case& c : cases) {
    const CodedGroup group = quantize_group(c.values, c.target);
    EXPECT_EQ(group.gcli, c.gcli);
    EXPECT_EQ(group.coefficients, c.codes);
  }
  // Rounding 32767 to the nearest multiple of 2 gives 32768, which needs a sixteenth bit; it has
  // to be refused, not wrapped.
  EXPECT_EQ(support::error_of([] {
              quantize_group({32767}, {1, 20, Quantizer::UNIFORM_NEAREST});
            }),
            "Reconstructed coefficient exceeds supported magnitude precision");
}

TEST(QuantSetting, MixesInTheFinerPairEvenly) {
  const auto finer_precincts = [](std::uint8_t mix) {
    std::vector<int> finer;
    for (int i = 60; i < 130; ++i) {
      if (QuantSetting{5, 24, mix}.pair_for(i) == QuantPair{4, 0}) finer.push_back(i);
    }
    return finer;
  };
  // The mix counts the finer precincts in each run of 64. A mix of 3 picks 64, 80 and 96 out of 64
  // to 127, and 128 opens the next run; a mix of 64 picks all 70 in the range.
  EXPECT_THAT(finer_precincts(0), ElementsAre());
  EXPECT_THAT(finer_precincts(3), ElementsAre(64, 80, 96, 128));
  EXPECT_EQ(finer_precincts(64).size(), 70u);
  // Going finer raises R by one; from R 24 it lowers Q by one and starts R at 0, as {5, 24}
  // becoming {4, 0} shows. At Q 0 there is nothing lower, so the result stays at {0, 0}.
  EXPECT_EQ((QuantPair{5, 23}.finer()), (QuantPair{5, 24}));
  EXPECT_EQ((QuantPair{0, 30}.finer()), (QuantPair{0, 0}));
}

TEST(BandSamples, RoundHalvesAwayAndRefuseSixteenBits) {
  support::for_each_vector_target([&](const std::string& target) {
    SCOPED_TRACE(target);
    BandCoefficients band;
    band.shape({.width = 37, .lines = 2});
    // The shift of 2 divides by 4: -2 is -0.5 and becomes -1, -18 is -4.5 and becomes -5, and
    // 131069 is 32767.25, which just fits. A width of 37 leaves one sample alone in the tenth
    // group, so the tail is covered too.
    std::vector<std::int32_t> samples = {-1, -2, 2, 5, 131069, -131069};
    samples.resize(37);
    samples.back() = -18;
    quantize_coefficients(samples, 2, band, 1);
    EXPECT_THAT(band.coefficients(1).first(7), ElementsAre(0, 0x8001, 1, 1, 0x7FFF, 0xFFFF, 0));
    EXPECT_EQ(band.coefficients(1).back(), 0x8005);
    EXPECT_THAT(band.gclis(1), ElementsAre(1, 15, 0, 0, 0, 0, 0, 0, 0, 3));
    // 131070 / 4 is 32767.5 and rounds up to 32768, one too many. The smallest int32 has no
    // positive counterpart, so a plain negation would overflow.
    for (const std::int32_t large : {131070, std::numeric_limits<std::int32_t>::min()}) {
      samples.back() = large;
      EXPECT_EQ(support::error_of([&] { quantize_coefficients(samples, 2, band, 1); }),
                "Wavelet coefficient exceeds the codestream's 15-bit magnitude range");
    }
  });
}

TEST(Encoder, WritesRawGclisOnlyWhenTheyAreShorter) {
  const StreamFormat format = plain_format(6, 1);
  PrecinctBands bands;
  shape_bands(bands, format.layout);
  quantize_coefficients(std::array{-4, 0, 0, 1, 0, -7}, 0, bands[0], 0);
  quantize_coefficients(std::array{-8, 0, 0, 1, 0, -7}, 0, bands[0], 1);
  Bytes out;
  // Coded in unary, the first line's gclis 3 and 3 take 4+4 bits, one byte, no more than raw, so
  // unary stays. The second line's 4 and 3 take 5+4 bits, two bytes, against one raw byte, so it
  // is written raw as 0x43 with the top bit of its packet header set. The 25 in front is the 12
  // and 13 bytes of the two packets, without the 6 bytes of precinct header.
  write_precinct_packets(bands, format, {0, 9}, out);
  // clang-format off
  EXPECT_EQ(out, (Bytes{0, 0, 25, 0, 9, 0,
                        0x00, 0, 0x18, 0, 0, 0x80, 1,  0b1110'1110,  0x80, 0x14, 0x44,  0b101'00000,
                        0x80, 0, 0x20, 0, 0, 0x80, 1,  0x43,  0x80, 0x01, 0x44, 0x40,  0b101'00000}));
  // clang-format on
}

// Groups in which every magnitude stands beside a largest one of every bit length that allows it.
std::vector<std::int32_t> every_magnitude_at_every_depth() {
  std::vector<std::int32_t> samples;
  for (int gcli = 0; gcli <= 15; ++gcli) {
    for (int magnitude = 0; magnitude < 1 << gcli; ++magnitude) {
      // Each group opens with 2^(gcli-1), the smallest value of that bit length, which fixes the
      // group's depth whatever the three magnitudes behind it are. For gcli 0 the double shift
      // gives 0.
      if (samples.size() % GROUP_SIZE == 0) samples.push_back(1 << gcli >> 1);
      samples.push_back(magnitude % 5 < 2 ? -magnitude : magnitude);
    }
    // Zeros fill up the last group, so that the next depth begins with a leader of its own.
    samples.resize(ceil_div(samples.size(), GROUP_SIZE) * GROUP_SIZE);
  }
  return samples;
}

TEST(Encoder, KernelsQuantiseEveryMagnitudeAsThePlainFormDoes) {
  constexpr std::size_t WIDTH = 8190;
  std::vector<std::int32_t> samples = every_magnitude_at_every_depth();
  // The extra zeros let the windows below run past the last real sample. A window has two rows of
  // 8190 samples that start 8188 apart, a multiple of four, so groups stay aligned. Each row ends
  // in a half-filled group whose two samples come again at the start of the next row.
  samples.resize(samples.size() + 4 * WIDTH);
  for (std::size_t first = 0; first + 3 * WIDTH < samples.size(); first += 2 * (WIDTH - 2)) {
    const StreamFormat format = plain_format(WIDTH, 2, first % 3 == 0);
    PrecinctBands source, quantized;
    shape_bands(source, format.layout);
    for (BandCoefficients& band : source) {
      for (const std::size_t row : {0, 1})
        quantize_coefficients({&samples[first + row * (WIDTH - 2)], WIDTH}, 0, band, row);
    }
    for (std::uint8_t q = 0; q < MAX_LEVEL; ++q) {
      Bytes expected, found;
      quantize_precinct_bands(source, format.layout, {q, 0}, Quantizer::UNIFORM, quantized);
      write_precinct_packets(quantized, format, {q, 0}, expected);
      // Makes sure the kernels take the precinct themselves; the comparison of bytes below would
      // not tell which form wrote them.
      EXPECT_TRUE(try_encode_packets(source, {format, {q, 0}, Quantizer::UNIFORM}, found));
      support::for_each_vector_target([&](const std::string& target) {
        found.clear();
        encode_precinct(source, format, {q, 0}, Quantizer::UNIFORM, found);
        EXPECT_TRUE(found == expected) << "from " << first << " at Q" << +q << " on " << target;
      });
    }
  }
}

}  // namespace
}  // namespace vl
