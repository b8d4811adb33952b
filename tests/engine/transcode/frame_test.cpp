/*
 * Holds the transcoder's paths against each other and against known results. The legacy and plain
 * paths serve as references for the fused one, which is run on every vector target the support
 * code offers, over valid, damaged and converted input. Hand-built frames then pin down
 * reconstruction, weight limits and error texts. Several tests pass one scratch object through
 * many frames on purpose, so that state left by one layout or by an error would show up in the
 * next result.
 */
#include "transcode/frame.h"

#include <gmock/gmock.h>

#include "codec/frames.h"
#include "support/errors.h"
#include "transcode/requantizer.h"
#include "transcode/requantizer_kernels.h"

namespace vl {
namespace {

using testing::ElementsAre;

// The output's bytes, or the error's text.
using Outcome = std::pair<std::string, Bytes>;

// Bytes written before an error are dropped, so two paths that fail with the same text compare
// equal however far each had got.
template <typename Action>
Outcome outcome_of(Action append_output) {
  Bytes out;
  const std::string error = support::error_of([&] { append_output(out); });
  return {error, error == "no error" ? out : Bytes()};
}

TEST(Transcoder, EveryPathAndInstructionSetGivesTheSameBytes) {
  TranscodeScratch scratch;  // meets every layout in turn
  Bytes out;
  for (const auto& [name, frame] : support::frames_in_every_syntax()) {
    for (const QuantSetting quant : {QuantSetting{0, 0}, {5, 16, 21}, {9, 24, 32}, {14, 0}}) {
      SCOPED_TRACE(name + " at Q" + std::to_string(quant.q));
      const Bytes expected = transcode_frame(frame.bytes, {.quant = quant, .path = TranscodePath::LEGACY});
      // Every second precinct is verified as well, so a failed check would surface as an exception
      // besides any difference in bytes.
      TranscodeSettings settings{.quant = quant, .verify_interval = 2, .path = TranscodePath::PLAIN};
      EXPECT_TRUE(transcode_frame(frame.bytes, settings, 3) == expected);
      settings.path = TranscodePath::FUSED;
      support::for_each_vector_target([&](const std::string& target) {
        // With an interval of 2, each step of the offset moves the checks between the even and the
        // odd precincts.
        ++settings.verify_offset;
        transcode_frame(frame.bytes, settings, scratch, out);
        EXPECT_TRUE(out == expected) << target;
      });
    }
  }
}

// Falling back to the plain form would be right too, but twenty times slower.
TEST(Transcoder, KernelsTakeEveryWellFormedPrecinct) {
  for (const auto& [name, frame] : support::frames_in_every_syntax()) {
    const FrameJob job = split_frame_slices(frame.bytes, {});
    TranscodeScratch scratch;
    Bytes out;
    for (std::size_t offset = job.slices[0].start + SLICE_HEADER_BYTES, i = 0; offset < job.slices[0].end;
         ++i) {
      // The first precinct of a slice has no predecessor to predict from, hence the null pointer;
      // later ones get the bands parsed in the previous round.
      SourcePrecinct source(job.bytes, offset, job.source, i > 0 ? &scratch.previous : nullptr,
                            scratch.source);
      // The return value says whether the kernels took the precinct. False would mean a fallback,
      // which the comparisons of bytes in the other tests cannot notice.
      EXPECT_TRUE(try_requantize_packets(source, nullptr,
                                         {job.source, {5, 16}, quantizer_of(job.source.header)}, out))
          << name;
      offset = source.end();
      // The precinct just read becomes the predecessor of the next, and the older buffers are
      // reused for parsing.
      std::swap(scratch.source, scratch.previous);
    }
  }
}

TEST(Transcoder, KernelsAgreeWithThePlainFormOnDamagedInput) {
  // The fixed seed repeats the same damage on every run, so a trial number in a failure message
  // can be reproduced.
  std::minstd_rand random(2);
  TranscodeScratch scratch;  // must survive the errors
  for (const auto& [name, frame] : support::frames_in_every_syntax()) {
    for (int trial = 0; trial < 15; ++trial) {
      const Bytes bytes = support::damaged(frame.bytes, random);
      const auto outcome = [&](TranscodePath path) {
        return outcome_of(
            [&](Bytes& out) { transcode_frame(bytes, {.verify_interval = 1, .path = path}, scratch, out); });
      };
      // The error text is part of the outcome: on damaged input the kernels must fail with the
      // same message as the plain form, not merely fail.
      const Outcome expected = outcome(TranscodePath::PLAIN);
      support::for_each_vector_target([&](const std::string& target) {
        EXPECT_TRUE(outcome(TranscodePath::FUSED) == expected)
            << name << ", trial " << trial << " on " << target;
      });
    }
  }
}

TEST(Transcoder, PreserveKeepsEveryCoefficientAndPair) {
  for (const auto& [name, frame] : support::frames_in_every_syntax()) {
    // The quantiser and weight settings are there to be ignored. If either took effect, the
    // decoded precincts would differ from the coded ones.
    const TranscodeSettings settings{
        .quant = {9, 0, 64}, .weights = "all:-3", .verify_interval = 1, .path = TranscodePath::PRESERVE};
    EXPECT_TRUE(support::decode_frame(transcode_frame(frame.bytes, settings)) == frame.coded) << name;
  }
}

TEST(Transcoder, ReconstructsAndConvertsEveryCoefficientOfTheLine) {
  // At truncation level 2: 20 and -28, which stand for 21 and -29; then empty groups.
  const Bytes frame = support::frame_by_hand(6, 2, {"1110 0", "1100 0100 1100", "01"}, {"0 0"});
  // The three planes 1100, 0100 and 1100 give the first coefficient the bits 101 and the second
  // 111, so 5 and 7. Shifted up by two levels they are 20 and 28, and the sign bits 01 make the
  // second negative.
  TranscodeSettings settings{.quant = {0, 0}, .verify_interval = 1};
  EXPECT_THAT(support::decode_frame(transcode_frame(frame, settings))[0].bands[0],
              ElementsAre(21, -29, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  // Gain and offset have 16 fractional bits: 1.5 and -2. So 21 becomes 29.5 and rounds to 30, and
  // -29 becomes -45.5 and rounds to -45, halves going upwards. Empty groups move too, from 0 to
  // -2, which is why every coefficient has to be visited.
  settings.conversion = std::make_shared<CoefficientConversion>(CoefficientConversion{3 << 15, {-2 << 16}});
  EXPECT_THAT(support::decode_frame(transcode_frame(frame, settings))[0].bands[0],
              ElementsAre(30, -45, -2, -2, -2, -2, -2, -2, -2, -2, -2, -2));
}

TEST(Transcoder, KernelsConvertAsThePlainFormDoes) {
  std::minstd_rand random(3);
  // In units of 1/65536 these run from 0 through 0.5, about 0.707, 1.414 and 1.5 to about 15 and
  // nearly 65536, so that both small and overflowing products occur.
  for (const std::uint32_t gain : {92682u, 46341u, 0u, 32768u, 98304u, 1'000'000u, 0xFFFF'FFFFu}) {
    for (const int deepest : {0, 10, 14, 15}) {
      const camera::Format format{.width = 1030, .height = 4, .separate_signs = random() % 2 == 0};
      const Bytes frame = support::frame_of_all_depths(format, deepest, 3, random()).bytes;
      const FrameJob job = split_frame_slices(frame, {});
      CoefficientConversion conversion{gain};
      for (std::size_t band = 0; band < job.source.layout.bands.size(); ++band) {
        // The generator stays below 2^31, so the cast fits, and subtracting 2^30 centres the value
        // on zero. The random shift spreads the magnitudes: by 1 it leaves up to about 2^29, by 30
        // only 0 or -1. The left operand of a shift is evaluated first, so the two draws keep
        // their order.
        conversion.offsets.push_back((static_cast<std::int32_t>(random()) - (1 << 30)) >>
                                     (1 + random() % 30));
      }
      const PrecinctTask task{.codestream = frame,
                              .offset = job.slices[0].start + SLICE_HEADER_BYTES,
                              .format = job.source,
                              .pair = {static_cast<std::uint8_t>(random() % 3), 9},
                              .conversion = &conversion};
      PrecinctBands source, target;
      // Where the reference throws, its message becomes the expected outcome and each target has
      // to give the same one.
      const Outcome expected =
          outcome_of([&](Bytes& out) { requantize_precinct_reference(task, source, target, out); });
      support::for_each_vector_target([&](const std::string& name) {
        EXPECT_TRUE(outcome_of([&](Bytes& out) { requantize_precinct(task, source, target, out); }) ==
                    expected)
            << "gain " << gain << ", depth " << deepest << " on " << name;
      });
    }
  }
}

TEST(Transcoder, RestrainsChangedWeights) {
  const camera::Format format{.levels = {1, 1}, .weights = std::vector(8, camera::Weight{2, 0})};
  camera::CodestreamWriter writer(format);
  camera::Precinct precinct = camera::random_frame(format).coded[0];
  // The level is the quantiser less the gain: 4 - 2 = 2. The same precinct is written throughout,
  // so the whole frame has this one level.
  precinct.q = 4;  // truncation level 2
  precinct.r = 0;
  for (int i = 0; i < camera::precinct_count(format); ++i) writer.add(precinct);
  const Bytes frame = writer.finish();
  // The output quantiser is 7, so an unchanged gain of 2 gives level 5. Asking for +9 stops at
  // gain 5, because 7 - 5 = 2 is already the source's level. Asking for -2 gives gain 0, but the
  // colour bands are held at 3, since 7 - 3 = 4 is two levels above the source.
  const auto gains_after = [&](const char* changes) {
    const Bytes out = transcode_frame(frame, {.quant = {7, 0}, .weights = changes, .verify_interval = 1});
    std::vector<int> gains;
    for (const BandInfo& band : parse_stream_format(out).layout.bands) gains.push_back(band.weight.gain);
    return gains;
  };
  EXPECT_THAT(gains_after(""), testing::Each(2));
  EXPECT_THAT(gains_after("all:+9"), testing::Each(5));                     // never finer than the source
  EXPECT_THAT(gains_after("all:-2"), ElementsAre(0, 0, 0, 0, 3, 3, 3, 0));  // colour loses two levels at most
}

// Each case breaks one thing in an otherwise valid frame or asks for a setting that the frame
// cannot meet, and expects the exact text. Some inputs appear twice because the paths word the
// same fault differently.
TEST(Transcoder, NamesWhatIsWrong) {
  const Bytes plain = support::frame_by_hand(4, 0, {"0"}, {"0"});
  // Offsets into the frame are derived from its own header where possible, so that the patches
  // below land in the precinct and packet headers.
  const std::size_t picture = 10, precinct = parse_codestream_header(plain).slice_offset + SLICE_HEADER_BYTES;
  const std::size_t packet = precinct + precinct_header_bytes(1);
  // Works on a copy, so the patches of one case do not reach the next.
  const auto with = [&](std::initializer_list<std::pair<std::size_t, int>> changes) {
    Bytes bytes = plain;
    for (const auto& [at, value] : changes) bytes[at] = value;
    return bytes;
  };
  // One plane at truncation level 15, and one at 14 that stands for two thirds of the range.
  const Bytes too_deep = support::frame_by_hand(4, 15, {"0"}, {"10", "1000", "0"});
  // Two thirds of the range still fits by itself, but the gain of 2 used below takes it to four
  // thirds.
  const Bytes large = support::frame_by_hand(4, 14, {"0"}, {"10", "1000", "0"});
  // All offsets are zero; only their number matters. The hand-built frame has one band, so a list
  // of two does not match its layout.
  const auto conversion = [](std::size_t bands) {
    return std::make_shared<CoefficientConversion>(
        CoefficientConversion{2 << 16, std::vector<std::int32_t>(bands)});
  };
  const std::string unsupported = "Unsupported stream geometry, sign mode, quantizer or Lcod";
  const std::string precision = "Reconstructed coefficient exceeds supported magnitude precision";
  const std::tuple<Bytes, TranscodeSettings, std::string> cases[] = {
      {with({{picture + 3, 1}}), {}, unsupported},
      {with({{picture + 13, 1}}), {}, unsupported},
      {with({{picture + 23, 0x18}}), {}, unsupported},
      {with({{picture + 23, 0x24}}), {}, unsupported},
      {with({{picture + 17, 8}}), {}, "Only Ng = 4 is supported"},
      {with({{picture + 17, 8}}), {.path = TranscodePath::LEGACY}, "Code group size 8 is not supported"},
      {with({{packet + 6, 2}}), {}, "Packet header exceeds precinct"},
      {with({{packet + 6, 9}}), {}, "Sub-packets exceed precinct"},
      {with({{precinct + 5, 0x80}}), {}, "Significance exceeds precinct"},
      {support::frame_by_hand(4, 0, {"0"}, {std::string(32, '1')}),
       {},
       "Unary code exceeds 31, corrupt stream"},
      {support::frame_by_hand(30000, 0, {"0"}, {"0"}), {}, "Sub-packet overrun"},
      {support::frame_by_hand(4, 0, {"0"}, {"1110", "1111"}), {}, "Sub-packet overrun"},
      {support::frame_by_hand(4, 0, {"0"}, {"10", "1111"}), {}, "Sub-packet overrun"},
      {too_deep, {}, precision},
      {too_deep, {.path = TranscodePath::LEGACY}, precision},
      {too_deep, {.path = TranscodePath::PRESERVE}, "GCLI exceeds four-bit width"},
      {large, {.quant = {15, 0}}, "Quantized coefficient overflow"},
      {large, {.conversion = conversion(1)}, precision},
      {plain,
       {.conversion = conversion(2)},
       "Coefficient conversion needs the uniform quantizer and the stream's band layout"},
      {plain,
       {.conversion = conversion(1), .path = TranscodePath::PLAIN},
       "Coefficient conversion runs on the fused transcoder only"},
  };
  for (const auto& [bytes, settings, text] : cases) {
    // A case that throws nothing yields "no error" and so fails the comparison too.
    EXPECT_EQ(support::error_of([&] { transcode_frame(bytes, settings); }), text);
  }
}

}  // namespace
}  // namespace vl
