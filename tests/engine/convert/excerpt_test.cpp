/*
 * Cuts short clips out of recorded ones and compares them with the source's own bytes, so that
 * picture and sound cover the same frames. Tests call make_excerpt where they need a start frame
 * or the error text, and the engine's excerpt command where they check its output. Timing or boxes
 * that cannot be cut must be refused without leaving a file.
 */
#include "convert/excerpt.h"

#include "movie/samples.h"
#include "support/errors.h"
#include "workbench.h"

namespace vl {
namespace {

using namespace std::string_literals;

using Excerpt = Workbench;

TEST_F(Excerpt, CutsEveryTrackToTheSameSpan) {
  // 1920 sound samples a frame at 4 bytes each make 7680.
  constexpr std::size_t SOUND_BYTES_A_FRAME = 48000 / 25 * 4;
  record({.frames = 10, .container = {.wide_offsets = false, .frames_per_chunk = 3}});
  const auto whole = track_data(source_);
  const VideoSamples frames(source_);
  struct Case {
    std::size_t start, wanted, first, count;
  };
  // The start is limited to the last frame and the count to what remains, but at least one: of ten
  // frames, 8 and 5 give 8 and 2, 99 gives frame 9, and asking for 0 gives 1.
  for (const auto& [start, wanted, first, count] :
       {Case{2, 4, 2, 4}, {8, 5, 8, 2}, {99, 5, 9, 1}, {0, 0, 0, 1}}) {
    SCOPED_TRACE(start);
    make_excerpt(source_, output_, start, wanted);

    Bytes picture;
    for (std::size_t i = first; i < first + count; ++i) append(picture, frames.read(i));
    const auto cut = track_data(output_);
    EXPECT_TRUE(std::ranges::equal(as_bytes(cut.at(0)), picture));
    EXPECT_TRUE(cut.at(1) == whole[1].substr(first * SOUND_BYTES_A_FRAME, count * SOUND_BYTES_A_FRAME));
    EXPECT_EQ(cut.at(2), whole[2]);
    EXPECT_EQ(probe_container(output_), fmt::format("NRAW,{0:f},{1}\nsowt,{0:f},{2}\ntmcd,{0:f},1\n{0:f}\n",
                                                    count / 25.0, count, count * 1920));
    const std::string frame_count_tag = "\0\0\0\x13\0\4\0\2\0\0\0"s + static_cast<char>(count);
    EXPECT_NE(support::read_text(output_).find(frame_count_tag), std::string::npos);
    remove_made_files();
  }
}

TEST_F(Excerpt, OfAWholeClipHasTheClipsOwnTables) {
  record({.frames = 5, .rate = {30000, 1001}});
  const Outcome outcome = run("excerpt", {"--frames"});
  EXPECT_EQ(
      outcome.out,
      fmt::format(
          R"({{"status":"generated","mode":"excerpt","output":"{}","frames":5,"seconds":0.167,"bytes":{}}})"
          "\n",
          output_.string(), file_size(output_)));

  Movie before = parse_movie(source_);
  const Movie after = parse_movie(output_);
  for (const Track& track : after.tracks) {
    // Chunks lie elsewhere in the new file. Once the source's moov has the new offsets, the rest
    // must match byte for byte.
    for (const Chunk& chunk : track.chunks) set_chunk_offset(before.moov, track, chunk.index, chunk.offset);
  }
  EXPECT_TRUE(before.moov == after.moov);
  EXPECT_EQ(run("excerpt").err, "Output already exists\n");
}

TEST_F(Excerpt, RefusesTimingThatItCannotCut) {
  const std::string zero(4, '\0'), no_time = "Invalid timing: a time scale or a sample duration is zero";
  // The distance runs from the box type, so -1 is the last byte of the size before it. A size of
  // 16 ends the edit list right after its count, and the 12-byte free atom takes the place of the
  // entry. In the co64 case the upper half of the offset becomes 1, which puts the chunk past 4
  // GiB.
  const std::tuple<std::string, int, std::string, std::string> cases[] = {
      {"mvhd", 4, "\1", "Unsupported movie header version"},
      {"mdhd", 4, "\1", "Unsupported media header version"},
      {"tkhd", 4, "\1", "Unsupported track header version"},
      {"elst", 11, "\2", "Unsupported edit list"},
      {"stts", 11, "\2", "Variable frame timing is not supported for excerpts"},
      {"mdhd", 16, zero, no_time},
      {"stts", 16, zero, no_time},
      {"ftyp", 0, "free", "No file type box"},
      // An edit list that ends before its entry, followed by another atom.
      {"elst", -1,
       "\x10"
       "elst\0\0\0\0\0\0\0\1\0\0\0\x0c"
       "free"s,
       "Truncated field"},
      {"co64", 12, "\0\0\0\1"s, "Unexpected EOF during copying"}};
  for (const auto& [marker, distance, bytes, error] : cases) {
    record({.frames = 2, .container = {.previews = false}});
    damage(marker, distance, bytes);
    EXPECT_EQ(support::error_of([&] { make_excerpt(source_, output_, 0, 1); }), error);
    EXPECT_THAT(made_files(), testing::IsEmpty());
  }
}

}  // namespace
}  // namespace vl
