/*
 * Checks how the parser, the inspect command and the frame readers treat intact and damaged clips.
 * Tests build a ClipBytes, overwrite bytes near an atom's name, write it to disk with file() and
 * compare the text from error_of, which is "no error" if nothing was thrown. A distance counts
 * from the start of the name, so -4 is the atom's size and, in tables such as stsz, 4 is the
 * version and flags and 8 the first field.
 */
#include "movie/movie.h"

#include <gmock/gmock.h>

#include "clip_bytes.h"
#include "movie/header_edits.h"
#include "movie/samples.h"
#include "support/errors.h"
#include "support/process.h"

namespace vl {
namespace {

using namespace std::string_literals;
using support::error_of;

std::string parse_error(const ClipBytes& clip) {
  return error_of([&] { parse_movie(clip.file()); });
}

TEST(Movie, InspectDescribesAClipOrExitsWithTwo) {
  const ClipBytes clip({.type = camera::FileType::R3d, .margin_x = 8, .frames = 6, .rate = {24000, 1001}});
  const auto good = support::run_engine({"inspect", clip.file()});
  // The 6 frames at 24000/1001 a second last 6 * 1001 / 24000 = 0.25025 seconds, and the width of
  // 272 is 256 with a margin of 8 on both sides.
  EXPECT_EQ(
      good.out,
      R"({"codec":"NR3D","width":272,"height":144,"frames":6,"duration":0.25025,"fps":23.976023976023978})"
      "\n");

  const auto missing = support::run_engine({"inspect", "missing.NEV"});
  EXPECT_EQ(missing.err, "missing.NEV: No such file or directory (os error 2)\n");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(support::run_engine({"inspect"}).status, 1);

  const auto damaged =
      support::run_engine({"inspect", ClipBytes().damage({"moov", -4, "\x7f\0\0\0mo\0v"s}).file()});
  EXPECT_EQ(damaged.err, "Not a Nikon RAW movie (invalid top-level mo\0v)\n"s);
  EXPECT_EQ(error_of([] {
              inspect_clip(ClipBytes().damage({"stsd", 16, "avc1"}).file());
            }),
            "Not the supported Nikon RAW family (ordinary RED R3D is not supported)");
}

TEST(Movie, TheSummaryTrustsOnlyAPlausibleActiveSize) {
  const camera::Clip with_margins{.margin_x = 8, .margin_y = 2, .frames = 3};
  const ClipSummary summary = clip_summary(ClipBytes(with_margins).file());
  EXPECT_EQ(summary.active, (FrameSize{256, 144}));
  EXPECT_EQ(summary.coded, (FrameSize{272, 148}));
  EXPECT_EQ(summary.fps, 25);
  // Three frames, each with a 1024-byte prefix, and codestreams of 10, 11 and 12 bytes.
  EXPECT_EQ(summary.sample_bytes, 3 * 1024 + 33u);
  // Two implausible values, and metadata hidden under another name, all lead back to the coded
  // size.
  for (const Damage& damage : {Damage{"NCDT", 299, "\2"}, {"NCDT", 309, "\0\0"s}, {"NCDT", 0, "free"}}) {
    EXPECT_EQ(clip_summary(ClipBytes(with_margins).damage(damage).file()).active, summary.coded);
  }
}

TEST(Movie, RefusesDamagedStructure) {
  // Atom sizes have special values: 0 runs to the end of the enclosing space, so an mvhd of size 0
  // swallows the tracks, and 1 means that a 64-bit size follows the name. 7 is less than the
  // 8-byte header. The co64 count 0x20000003 times 8 bytes is 0x100000018, which 32 bits would cut
  // to 24.
  const std::pair<Damage, std::string> cases[] = {
      {{"ftyp", -4, "\x7f"}, "Not a Nikon RAW movie (invalid top-level ftyp)"},
      {{"moov", -4, "\x7f\0\0\0mo\xffv"s}, "Not a Nikon RAW movie (invalid top-level mo\uFFFDv)"},
      {{"moov", -4, be32(7)}, "Not a Nikon RAW movie (invalid top-level moov)"},
      {{"moov", -4, be32(0)}, "no error"},
      {{"ftyp", 0, "moof"}, "Fragmented movie is unsupported"},
      {{"ftyp", 0, "moov"}, "Not a Nikon RAW movie (expected one bounded moov)"},
      {{"mvhd", -4, be32(0)}, "No tracks"},
      {{"mvhd", -4, be32(1) + "mvhd" + be32(~0u) + be32(~0u)}, "Invalid mvhd size 18446744073709551615"},
      {{"edts", 0, "mdia"}, "Expected one mdia, found 2"},
      {{"dref", 8, be32(2)}, "Only one local media reference is supported"},
      {{"url ", 4, be32(0)}, "External media references are unsupported"},
      {{"stsz", 4, "\1"}, "Unsupported stsz version"},
      {{"stsz", 8, be32(5)}, "Unexpected fixed stsz payload"},
      {{"stsz", 12, be32(7)}, "Invalid variable stsz length"},
      {{"stsz", 12, be32(10'000'001)}, "Unsupported layout: sample count is out of range"},
      {{"stsc", 7, "\1"}, "Unsupported version/flags in stsc"},
      {{"co64", 8, be32(0x20000003)}, "Invalid co64 table length"},
      {{"stts", 0, "stco"}, "Unsupported chunk offset/sample mapping"},
      {{"stsc", 12, be32(2)}, "Unsupported chunk offset/sample mapping"},
      {{"stsc", 16, be32(3)}, "Unsupported sample description or inconsistent sample count"},
      {{"stsc", 16, be32(1)}, "Chunks do not cover all samples"},
      {{"stsd", 8, be32(2)}, "Only one sample description is supported"}};
  for (const auto& [damage, error] : cases) EXPECT_EQ(parse_error(ClipBytes().damage(damage)), error);
}

TEST(Movie, TellsHowMuchOfACutFileIsMissing) {
  ClipBytes clip({.container = {.moov_first = true, .hole = 6'000'000}});
  const std::size_t whole = clip.bytes.size();
  // Each cut is measured from the whole size and takes more away than the last. Megabytes are
  // rounded down: 999,999 missing bytes give 0.
  for (const auto& [missing, megabytes] : {std::pair(999'999, 0), {5'000'000, 5}}) {
    clip.bytes.resize(whole - missing);
    EXPECT_THAT(parse_error(clip),
                testing::StartsWith(fmt::format("Incomplete file: it ends {} MB before", megabytes)));
  }
  // The mdat has a 64-bit size behind its name; this cut keeps only 4 of those 8 bytes, and the
  // next removes the name too.
  clip.bytes.resize(clip.bytes.find("mdat") + 8);
  EXPECT_EQ(parse_error(clip), "Truncated extended atom");
  clip.bytes.resize(clip.bytes.find("mdat"));
  EXPECT_EQ(parse_error(clip), "Truncated top-level atom");
}

TEST(Movie, BoundsItsTablesInAllButNotTheLengthOfSound) {
  // One chunk of a fixed-size track can claim any number of samples.
  const Movie movie = parse_movie(ClipBytes({.frames = 1, .container = {.fixed_frame_size = true}}).file());
  const auto copies_of = [&](const Track& track, int copies, std::uint32_t samples) {
    Bytes moov = movie.moov, traks;
    // Both counts change together, or the parser would find them inconsistent before it came to
    // the limit. Payload offsets start behind the name, so 8 here is 12 in a Damage.
    set_be_field<std::uint32_t>(payload_of(moov, track.stsz), 8, samples);
    set_be_field<std::uint32_t>(payload_of(moov, track.stsc), 12, samples);
    for (int i = 0; i < copies; ++i)
      append(traks, ByteView(moov).subspan(track.trak.offset, track.trak.size));
    return error_of([&] { parse_tracks(atom_bytes("moov", traks)); });
  };
  EXPECT_EQ(copies_of(movie.tracks[1], 1000, 4'000'000'000), "no error");
  EXPECT_EQ(copies_of(movie.tracks[0], 1, 10'000'000), "no error");
  // The limit applies to the sum over the copies: 10,000,000 samples pass once, but three times
  // make 30,000,000.
  EXPECT_EQ(copies_of(movie.tracks[0], 3, 10'000'000), "Unsupported layout: sample count is out of range");
}

TEST(Movie, RewritingRefusesEndlessNestingAndOffsetsBeyondItsTable) {
  Movie movie = parse_movie(ClipBytes({.container = {.wide_offsets = false}}).file());
  EXPECT_EQ(error_of([&] { set_chunk_offset(movie.moov, movie.tracks[0], 0, 1ull << 32); }),
            "32-bit chunk offset overflow");
  Bytes nest;
  // Each pass wraps the atom so far in another, so the nest is 100 deep.
  for (int depth = 0; depth < 100; ++depth) nest = atom_bytes("moov", nest);
  EXPECT_EQ(error_of([&] { expand_sample_size_table(nest, {}); }),
            "Unsupported layout: atoms are nested too deeply");
}

TEST(VideoSamples, ReadsByIndexAndByPosition) {
  const ClipBytes clip({.frames = 10, .container = {.frames_per_chunk = 3}});
  const Path file = clip.file();
  // The camera numbers its frames in the prefix.
  const auto number_of = [](const Bytes& sample) { return be_field<std::uint32_t>(sample, 36); };
  for (std::uint32_t i = 0; i < 10; ++i) EXPECT_EQ(number_of(read_frame_sample(file, i)), i);
  EXPECT_EQ(number_of(read_frame_sample(file, 99)), 9u);
  // Positions are fractions of the clip: 0.5 of 10 frames is frame 5. 1e300 and NAN must be
  // bounded before they become an integer, as C++ leaves that conversion undefined.
  for (const auto& [position, index] : {std::pair(0.5, 5u), {-0.2, 0}, {1e300, 9}, {NAN, 0}}) {
    EXPECT_EQ(number_of(read_frame_at_position(file, position)), index);
  }
}

TEST(VideoSamples, RefusesWhatCannotBeAFrame) {
  // The sizes go to the first sample: 1024 leaves no codestream behind the prefix, one byte over
  // 128 MiB is refused, and 1 MiB is within the limit but more than the file holds.
  const std::pair<Damage, std::string> cases[] = {
      {{"vide", 0, "text"}, "no video track"},
      {{"stsz", 16, be32(1024)}, "Only the observed Nikon 1024-byte NRAW prefix is admitted"},
      {{"stsz", 16, be32((128 << 20) + 1)}, "Sample exceeds bounded memory limit"},
      {{"stsz", 16, be32(1 << 20)}, "failed to fill whole buffer"}};
  for (const auto& [damage, error] : cases) {
    EXPECT_EQ(error_of([&] { read_frame_sample(ClipBytes().damage(damage).file(), 0); }), error);
  }
}

}  // namespace
}  // namespace vl
