/*
 * Tests the three checks that compare a written precinct with the bands it should hold. A helper
 * requantises the first precinct of a frame and keeps both the bytes and the expected bands; the
 * tests then alter one side or the other and read the error texts. The last test goes through
 * whole slices instead, to see which precincts the settings select for checking.
 */
#include "transcode/checks.h"

#include <gmock/gmock.h>

#include "codec/frames.h"
#include "codec/precinct.h"
#include "support/errors.h"
#include "transcode/requantizer.h"
#include "transcode/slice.h"

namespace vl {
namespace {

using testing::Each;
using testing::ElementsAre;

// The first precinct of a frame, requantised.
struct Written {
  // The first precinct starts right after the slice header. One call fills both the expected bands
  // and the bytes, so the two agree until a test changes one of them.
  explicit Written(ByteView frame, QuantPair pair) : format(parse_stream_format(frame)) {
    PrecinctBands source;
    const std::size_t offset = format.header.slice_offset + SLICE_HEADER_BYTES;
    requantize_precinct({frame, offset, format, nullptr, pair, nullptr, true}, source, expected, precinct);
  }

  // What each of the three checks says.
  std::array<std::string, 3> verdicts(ByteView bytes) const {
    // One buffer serves both decoders. The braces below evaluate from left to right, so the second
    // decoder meets what the first left behind.
    PrecinctBands decoded;
    return {support::error_of([&] { independent_decoder_check(bytes, expected, format, decoded); }),
            support::error_of([&] { second_decoder_check(bytes, expected, format, decoded); }),
            support::error_of([&] { fast_verifier_check(bytes, expected, format); })};
  }

  StreamFormat format;
  PrecinctBands expected;
  Bytes precinct;
};

TEST(Checks, PassWhatTheRequantiserWrites) {
  for (const auto& [name, frame] : support::frames_in_every_syntax()) {
    const Written written(frame.bytes, {3, 9});
    EXPECT_THAT(written.verdicts(written.precinct), Each("no error")) << name;
  }
}

TEST(Checks, CatchEveryFlippedBit) {
  // Each sub-packet is a whole number of bytes, so that no bit is padding.
  const support::HandPacket line = {"1110 1110", "1001 0110 1111 | 1100 0011 0101", "1010 0110"};
  const Written written(support::frame_by_hand(8, 0, line, line), {0, 0});
  const std::size_t refinement = 4, modes = 5;  // bytes whose flipping need not change the content
  for (std::size_t bit = 0; bit < 8 * written.precinct.size(); ++bit) {
    if (bit / 8 == refinement || bit / 8 == modes) continue;
    Bytes bytes = written.precinct;
    // Bits count from the top of each byte: bit 11 is in byte 1 with mask 0x80 >> 3 = 0x10. The
    // remainder binds tighter than the shift.
    bytes[bit / 8] ^= 0x80 >> bit % 8;
    EXPECT_THAT(written.verdicts(bytes), Each(testing::Ne("no error"))) << "bit " << bit;
  }
}

TEST(Checks, SayWhatDiffers) {
  Written written(support::frame_by_hand(4, 0, {"10", "1000", "1"}, {"0"}), {0, 0});
  Bytes bytes = written.precinct;
  bytes.push_back(0);
  EXPECT_THAT(written.verdicts(bytes), ElementsAre("Independent decoder did not consume precinct",
                                                   "Second decoder did not consume precinct",
                                                   "Fast verifier: precinct length mismatch"));
  // Raising this header byte makes the stated length agree with the appended byte, so the verifier
  // gets past its length check and meets the extra byte itself.
  ++bytes[2];
  EXPECT_EQ(written.verdicts(bytes)[2], "Fast verifier: trailing bytes");
  // The earlier changes stay in place, so this also shows that band modes are reported before
  // trailing bytes.
  bytes[5] = 0x40;
  EXPECT_EQ(written.verdicts(bytes)[2], "Fast verifier: unexpected band modes");

  written.expected[0].gclis(1)[0] = 1;
  EXPECT_THAT(written.verdicts(written.precinct),
              ElementsAre("Independent decoder GCLI mismatch", "Second decoder GCLI mismatch",
                          "Fast verifier: GCLI mismatch"));
  // The GCLI changed above is still wrong at index 1. The coefficient message appears because
  // index 0 is compared in full first.
  written.expected[0].coefficients(0)[0] = 1;
  EXPECT_THAT(written.verdicts(written.precinct),
              ElementsAre("Independent decoder coefficient mismatch", "Second decoder coefficient mismatch",
                          "Fast verifier: coefficient mismatch"));
}

// With the output's weights spoiled, exactly the precincts that are checked fail.
TEST(Checks, RunOnTheSampledPrecincts) {
  const Bytes frame = camera::random_frame({.height = 80, .slice_height = 1}).bytes;
  const auto failing = [&](const TranscodeSettings& settings) {
    FrameJob job = split_frame_slices(frame, settings);
    job.output.layout.bands.back().weight.gain = 99;
    TranscodeScratch scratch;
    Bytes out;
    std::vector<int> precincts;
    for (const SliceSpan& slice : job.slices) {
      // A failed check throws out of the slice, so each slice is caught on its own and the loop
      // goes on to the next.
      if (support::error_of([&] { transcode_slice(job, slice, scratch, out); }) != "no error") {
        precincts.push_back(slice.first_precinct);
      }
    }
    return precincts;
  };
  EXPECT_THAT(failing({}), ElementsAre());
  // A precinct is checked when its number plus the offset is a multiple of the interval: 5 + 11 =
  // 16 and 13 + 11 = 24. The next, 21, lies beyond the 20 precincts.
  EXPECT_THAT(failing({.verify_interval = 8, .verify_offset = 11}), ElementsAre(5, 13));
  EXPECT_THAT(failing({.verify_interval = 8, .path = TranscodePath::LEGACY}), ElementsAre(0, 8, 16));
  EXPECT_EQ(failing({.verify_interval = 1}).size(), 20u);
}

}  // namespace
}  // namespace vl
