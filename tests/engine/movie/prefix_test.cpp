/*
 * Checks that a frame's 1024-byte prefix is accepted only in its known structure, and that its
 * calibration records convert between the two file types. first_frame() writes the clip to disk
 * and reads its first sample into a Frame, which keeps the prefix apart from the codestream.
 * convert_frame_metadata() then edits the prefix in place and counts the records it converted and
 * those it didn't recognise.
 */
#include "movie/prefix.h"

#include <gtest/gtest.h>

#include "clip_bytes.h"
#include "support/errors.h"

namespace vl {
namespace {

using namespace std::string_literals;
using support::error_of;

Frame first_frame(const ClipBytes& clip) {
  const Path file = clip.file();
  Frame frame;
  read_nraw_sample(File::open(file), find_video_samples(file)[0], frame);
  return frame;
}

TEST(FramePrefix, OnlyTheKnownStructureIsAdmitted) {
  // The sample starts 12 bytes before NRFM and holds 1024 + 10 bytes, so a size of 1033 is one
  // short. Distance 1013 from NRFM is byte 1025 of the sample, the codestream's second, where 0x10
  // becomes 0x11.
  const std::pair<Damage, std::string> cases[] = {
      {{"NRFM", -8, "NR3D"}, UNKNOWN_PREFIX},
      {{"NRFM", 1013, "\x11"}, UNKNOWN_PREFIX},
      {{"stsz", 16, be32(1025)}, UNKNOWN_PREFIX},
      {{"stsz", 16, be32(1 << 20)}, "Truncated media sample: failed to fill whole buffer"},
      {{"NRFM", -12, be32(1033)}, "NRAW size mismatch"},
      {{"NRFH", 0, "NRTH"}, "Unsupported per-frame metadata structure"},
      {{"NRTH", -4, be32(113)}, "Invalid NRTH size 113"},
      {{"NRTI", 16, "NRTI"}, "Expected one NRTI, found 2"},
      {{"NRTI", 4, "0200"}, "Unsupported NRTI header"},
      {{"NRTI", 8, be32(9)}, "NRTI length mismatch"}};
  for (const auto& [damage, error] : cases) {
    EXPECT_EQ(error_of([&] { first_frame(ClipBytes().damage(damage)); }), error);
  }
  EXPECT_EQ(error_of([] {
              first_frame(ClipBytes()).prefix.change_coded_size({256, 148}, {128, 72});
            }),
            "Resizing isn't supported for this clip's frame layout yet");
}

TEST(FramePrefix, CalibrationConvertsBothWaysAndOnlyOnce) {
  const auto nraw = first_frame(ClipBytes()).prefix.bytes;
  const auto r3d = first_frame(ClipBytes({.type = camera::FileType::R3d})).prefix.bytes;
  auto prefix = nraw;
  for (const auto& [codec, converted, expected] : {std::tuple(CODEC_NR3D, 3u, r3d),
                                                   {CODEC_NR3D, 0, r3d},
                                                   {CODEC_NRAW, 3, nraw},
                                                   {CODEC_NRAW, 0, nraw}}) {
    // The prefix carries over from one pass to the next, so a repeated codec must find nothing
    // left to convert: the counts run 3, 0, 3, 0.
    const RecordCounts counts = convert_frame_metadata(prefix, codec);
    EXPECT_EQ(counts.converted, converted);
    EXPECT_EQ(counts.unrecognised, 0u);
    EXPECT_EQ(prefix, expected);
  }
}

TEST(FramePrefix, OddRecordsAreCountedOrLeftAlone) {
  const std::string short_record = "NRMT\x01\x90\0\x11"s, r3d_record = "NRMT\2\0\x52\x3d"s;
  // An undamaged frame gives 3 and 0. A size of 19 + 49 stretches one record over the next, so the
  // two count as one unrecognised; 2000 reaches past the 1024-byte prefix, and nothing is
  // converted.
  const std::tuple<Damage, unsigned, unsigned> cases[] = {
      {{short_record, 12, "?"}, 2, 1},
      {{short_record, -4, be32(19 + 49)}, 1, 1},  // swallows the long record
      {{short_record, -4, be32(2000)}, 0, 0},
      {{r3d_record, 8 + 10, "any "}, 3, 0},
      {{r3d_record, 8 + 9, "?"}, 2, 0}};
  for (const auto& [damage, converted, unrecognised] : cases) {
    Frame frame = first_frame(ClipBytes({.type = camera::FileType::R3d}).damage(damage));
    const RecordCounts counts = convert_frame_metadata(frame.prefix.bytes, CODEC_NRAW);
    EXPECT_EQ(std::pair(counts.converted, counts.unrecognised),
              (std::pair<std::uint64_t, std::uint64_t>(converted, unrecognised)));
  }
}

}  // namespace
}  // namespace vl
