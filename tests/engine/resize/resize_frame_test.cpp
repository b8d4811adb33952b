/*
 * Takes whole frames from codestream to codestream: decoding, remapping the levels, resampling,
 * encoding and the check that decodes the result again. Expected values come from the plain
 * definitions run in that order, or from another way through the engine that must give the same
 * bytes. Most tests share one source frame, built on first use, and vary the settings, the
 * quantisation or the environment. Failures are told apart by their message, with "no error" for a
 * call that throws nothing.
 */
#include "resize/resize_frame.h"

#include <gmock/gmock.h>

#include "camera/film.h"
#include "codec/frames.h"
#include "planes/plain_planes.h"
#include "resize/plain_resample.h"
#include "support/environment.h"
#include "support/errors.h"

namespace vl {
namespace {

using support::error_of;
using support::largest_difference;
using support::ScopedVariable;
using testing::StartsWith;

// The active area and a margin on both sides make up the source: 300 + 2 * 4 = 308 by 162 + 2 * 2
// = 166.
constexpr ResizeGrid GRID{300, 162, 4, 2, 200, 108};
constexpr QuantPair LOSSLESS{0, 0}, USUAL{5, 16};

// Its planes have an odd height, as a 6K frame's do.
const Bytes& source_frame() {
  // Being static, it is built once, and views of its bytes stay valid from test to test.
  static const Bytes frame = camera::film_codestream({}, camera::NRAW_SENSOR, 308, 166, 0, 50'000);
  return frame;
}

TEST(ResizeFrame, IsTheChainOfItsDefinitions) {
  const auto remap = std::make_shared<const RemapTables>(gain_remap_tables({.gain = 0.8}));
  BayerPlanes source = plain::components_to_bayer(plain::decode_components(source_frame()));
  // The levels are remapped before the resampling, which rounds; in the other order the samples
  // could differ.
  support::remap_bayer_planes(*remap, source);
  const BayerPlanes resized = plain::resample_bayer_planes(plan_resample(GRID, source.size()), source);

  // The third grid's target equals its active area, so nothing is resampled and the frame keeps
  // its margins, at 308 by 166.
  const std::pair<std::optional<ResizeGrid>, const BayerPlanes&> cases[] = {
      {GRID, resized}, {std::nullopt, source}, {ResizeGrid{300, 162, 4, 2, 300, 162}, source}};
  for (const auto& [grid, expected] : cases) {
    const Bytes frame = resize_frame(source_frame(), {.grid = grid, .remap = remap}, LOSSLESS, true);
    EXPECT_EQ(parse_codestream_header(frame).Lcod, frame.size());
    // The lossless pair adds no error of its own, so the components must be equal.
    EXPECT_EQ(largest_difference(plain::decode_components(frame), plain::bayer_to_components(expected)), 0);
  }
}

TEST(ResizeFrame, EveryRoadGivesTheSameBytes) {
  const ResizeSettings settings{.grid = GRID, .weights = "c0:+1"};
  const Bytes expected = resize_frame(source_frame(), settings, USUAL);
  // The setting is relative: it adds 1 to the first gain that the source's header already has.
  EXPECT_EQ(parse_codestream_header(expected).weights[0].gain,
            parse_codestream_header(source_frame()).weights[0].gain + 1);
  EXPECT_EQ(assemble_codestream(resize_frame_to_bands(source_frame(), settings), USUAL), expected);

  // A worker that has been through another size and a failure.
  FrameResizer resizer(settings);
  Bytes out;
  resizer.resize_frame(camera::random_frame({.width = 400, .height = 100}).bytes, USUAL, true, out);
  // The cut makes this frame fail after another size has gone through, so the resizer and out
  // carry the remains of both into the next call.
  EXPECT_NE(error_of([&] { resizer.resize_frame(ByteView(source_frame()).first(30'000), USUAL, true, out); }),
            "no error");
  resizer.resize_frame(source_frame(), USUAL, true, out);
  EXPECT_EQ(out, expected);
}

TEST(ResizeFrame, ReportsDamageAnywhereInTheSourceBeforeOtherFailures) {
  constexpr auto BAD_GRID = "Target grid must be even and a multiple of 4 lines";
  // A width of 201 is odd; a height of 110 is even, but 110 / 4 leaves 2.
  const std::pair<ResizeSettings, std::string> cases[] = {
      {{.grid = ResizeGrid{300, 162, 4, 2, 201, 108}}, BAD_GRID},
      {{.grid = ResizeGrid{300, 162, 4, 2, 200, 110}}, BAD_GRID},
      {{.grid = ResizeGrid{300, 162, 4, 2, 0, 108}}, "Cannot resize a frame of 308 x 166 to 0 x 108"},
      {{.remap = std::make_shared<const RemapTables>(gain_remap_tables({.gain = 9}))},
       "Wavelet coefficient exceeds the codestream's 15-bit magnitude range"},
      {{.grid = ResizeGrid{300, 40, 4, 2, 200, 20}}, "no error"},  // which needs only the top rows
  };
  const ByteView whole = source_frame(), cut_short = whole.first(whole.size() - 10);
  for (const auto& example : cases) {
    EXPECT_EQ(error_of([&] { resize_frame(whole, example.first, USUAL); }), example.second);
    EXPECT_THAT(error_of([&] { resize_frame(cut_short, example.first, USUAL); }), StartsWith("Precinct at "));
  }
}

TEST(FrameEncoder, TheCheckCatchesAStreamThatDoesNotDecodeToItsInput) {
  const ByteView header =
      ByteView(source_frame()).first(parse_codestream_header(source_frame()).slice_offset);
  // Planes of 64 by 8 samples make a frame of 128 by 16, the size given to target_stream below.
  const BayerPlanes components = support::random_planes({64, 8}, 1000);
  const auto failure = [&](const TargetStream& stream, QuantPair pair, bool check) {
    StageClock clock;
    Bytes out;
    return error_of([&] {
      FrameEncoder().encode_frame_checked(stream, components.row_source(), pair, check, clock, out);
    });
  };

  // The encoder works on 16 lines while the header promises 12, so the stream does not decode to
  // its input. Without the check the same stream passes.
  TargetStream other_size = target_stream(header, {128, 16}, "");
  other_size.header_bytes = target_stream(header, {128, 12}, "").header_bytes;
  EXPECT_EQ(failure(other_size, USUAL, true), "Resized frame failed its decode check");
  EXPECT_EQ(failure(other_size, USUAL, false), "no error");

  TargetStream other_scale = target_stream(header, {128, 16}, "");
  (*find_segment(other_scale.header_bytes, MARKER_PIH))[20] |= 0x10;  // one fraction bit
  // The samples are coded as before, but the changed header makes the decoder scale them
  // differently. A lossless pair has a message of its own.
  EXPECT_EQ(failure(other_scale, LOSSLESS, true), "Lossless frame failed its decode check");
}

TEST(ResizeFrame, RoundsToTheNearestStepOnRequestButOnlyWhenResampling) {
  // Both frames are encoded before the variable is set, as it holds from there to the end of the
  // test.
  const Bytes resized = resize_frame(source_frame(), {.grid = GRID}, USUAL);
  const Bytes same_size = resize_frame(source_frame(), {}, USUAL);
  const ScopedVariable half("VL_DS_HALF", "");
  EXPECT_NE(resize_frame(source_frame(), {.grid = GRID}, USUAL, true), resized);
  EXPECT_EQ(resize_frame(source_frame(), {}, USUAL), same_size);
}

TEST(ResizeFrame, TestPatternsReplaceThePicture) {
  const Bytes frame = camera::random_frame({.width = 202, .height = 160, .fraction_bits = 2}).bytes;
  // Without a grid and without loss the pattern comes back at full size, and nothing of the random
  // picture may remain.
  const auto drawn = [&] { return decode_bayer_planes(resize_frame(frame, {}, LOSSLESS)); };
  constexpr int ROUNDING = 16;  // of the fraction bits, through the transforms

  const ScopedVariable ramp("VL_SYNTH_RAMP", "1"), lo("VL_SYNTH_LO", "0"), hi("VL_SYNTH_HI", "1000");
  // Four bands of 20 rows light red, both greens, blue and then all planes. Lit samples climb by
  // 10 a column, from 0 to 1000 over columns 0 to 100, and the others stay at black.
  const BayerPlanes ramps = support::make_planes({101, 80}, [](auto plane, int x, auto y) {
    constexpr std::size_t BAND_OF_PLANE[] = {0, 1, 1, 2};
    return y / 20 == BAND_OF_PLANE[plane] || y / 20 == 3 ? 10 * x : BLACK_LEVEL;
  });
  EXPECT_LE(largest_difference(drawn(), ramps), ROUNDING);

  // The ramp's variables are still set, so the squares have to take precedence over it.
  const ScopedVariable edge("VL_SYNTH_EDGE", "1");
  // Squares of 37 samples do not divide the frame: the last column of squares is cut to 101 - 74 =
  // 27.
  const BayerPlanes squares = support::make_planes(
      {101, 80}, [](auto, auto x, auto y) { return x / 37 % 2 == y / 37 % 2 ? 39000 : -15000; });
  EXPECT_LE(largest_difference(drawn(), squares), ROUNDING);
}

TEST(StageTimes, ResamplingIsTheSumOfItsParts) {
  using namespace std::chrono_literals;
  StageTimes times;
  times.add(Stage::DECODE, 12'340us);
  times.add(Stage::FILTER, 2ms);
  // The line for resampling adds up filter and mix with lift, 2 + 1500 = 1502.0, and leaves out
  // the decoding. The 12.34 ms above are printed with one decimal.
  times.add(Stage::MIX_LIFT, 1500ms);
  EXPECT_EQ(times.report(),
            "        decode:     12.3 ms total\n"
            "      to_bayer:      0.0 ms total\n"
            "      resample:   1502.0 ms total\n"
            "    from_bayer:      0.0 ms total\n"
            "       forward:      0.0 ms total\n"
            "  encode+check:      0.0 ms total\n"
            "  ds: resample:      2.0 ms total\n"
            "  ds: mix+lift:   1500.0 ms total\n");
}

}  // namespace
}  // namespace vl
